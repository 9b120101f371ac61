#pragma once
// SelfDestruct: gives its object back to the pool a while after Initialize (dead monsters and
// soldiers, spent projectiles, impact effects). A reused instance never inherits an old timer:
// becoming active cancels any pending return.

#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeBuilderFwd.h"

namespace game {

class SelfDestruct final : public engine::Behaviour {
public:
    // Released to its pool `duration` seconds from now (game time): drop references to the
    // object by then.
    void Initialize(float duration);
    // Released now, staying under its parent.
    void Destruct();

    static void Reflect(engine::TypeBuilder<SelfDestruct>&);

protected:
    void OnEnable() override;

private:
    // A return may be pending: only then has activation anything to cancel (a pooled
    // projectile is activated on every shot).
    bool _pending = false;
};

}  // namespace game
