#pragma once
// Poolable: the marker every pooled instance carries. It forwards the pool's reuse and release
// notifications to the instance's IPoolable components, and takes the instance out of the
// pools' lookup when the scene destroys it.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "game/core/IPoolable.h"

namespace game {

class Poolable final : public engine::Component {
public:
    // Both do nothing until the instance has been active once (its components are created).
    void OnReuse();
    void OnRelease();

    static void Reflect(engine::TypeBuilder<Poolable>&) {}

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Gathered once, inactive descendants included; Refs so a destroyed child is skipped.
    std::vector<engine::Ref<IPoolable>> _poolables;
    bool _isInitialized = false;
};

}  // namespace game
