#include "game/core/Poolable.h"

#include "engine/core/SceneObject.h"

namespace game {

void Poolable::Awake() {
    std::vector<IPoolable*> found;
    Owner().GetComponentsInChildren<IPoolable>(found, true);
    _poolables.reserve(found.size());
    for (IPoolable* poolable : found) _poolables.emplace_back(poolable);
    _isInitialized = true;
}

void Poolable::OnReuse() {
    if (!_isInitialized) return;
    for (const engine::Ref<IPoolable>& entry : _poolables)
        if (IPoolable* poolable = entry.Get()) poolable->OnReuse();
}

void Poolable::OnRelease() {
    if (!_isInitialized) return;
    for (const engine::Ref<IPoolable>& entry : _poolables)
        if (IPoolable* poolable = entry.Get()) poolable->OnRelease();
}

}  // namespace game
