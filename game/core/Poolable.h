#pragma once
// Poolable: the marker every pooled instance carries. It forwards the pool's reuse and release
// notifications to the instance's IPoolable components, and knows the pool that made its
// instance (none on a template, a prototype, a copy made by other means, or once the pool is
// dissolved), so giving an instance back needs no engine-wide lookup.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "game/core/IPoolable.h"

namespace game {

class Pool;

class Poolable final : public engine::Component {
public:
    // Both do nothing until the instance has been active once (its components are created).
    void OnReuse();
    void OnRelease();

    static void Reflect(engine::TypeBuilder<Poolable>&);

protected:
    void Awake() override;

private:
    friend class Pool;  // the only one to set and drop _pool

    Pool* _pool = nullptr;  // runtime only: a copy of an instance belongs to no pool
    // Gathered once, inactive descendants included; Refs so a destroyed child is skipped.
    std::vector<engine::Ref<IPoolable>> _poolables;
    bool _isInitialized = false;
};

}  // namespace game
