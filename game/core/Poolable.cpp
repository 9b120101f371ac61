/*
 * Collects the IPoolable components at and below its object once, on Awake, and passes the pool's
 * reuse and release calls on to them. Components added after that are not notified.
 */
#include "game/core/Poolable.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

namespace game {

void Poolable::Awake() {
    std::vector<IPoolable*> found;
    Owner().GetComponentsInChildren<IPoolable>(found, true);
    _poolables.reserve(found.size());
    for (IPoolable* poolable : found) _poolables.emplace_back(poolable);
    _isInitialized = true;
}

void Poolable::OnReuse() {
    // A prewarmed copy of an inactive prototype has not awoken at its first reuse, so that call
    // stops here and the activation that follows gathers the list.
    if (!_isInitialized) return;
    for (const engine::Ref<IPoolable>& entry : _poolables)
        if (IPoolable* poolable = entry.Get()) poolable->OnReuse();
}

void Poolable::OnRelease() {
    if (!_isInitialized) return;
    for (const engine::Ref<IPoolable>& entry : _poolables)
        if (IPoolable* poolable = entry.Get()) poolable->OnRelease();
}

void Poolable::Reflect(engine::TypeBuilder<Poolable>&) {}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::Poolable>;
