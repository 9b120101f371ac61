#pragma once
// GiveDamageOnCollision: a kill volume. Whatever damageable thing enters the trigger on its
// object takes an outright kill; anything else passes through untouched. `hitsMask` narrows it
// to bodies on those layers, so that a trap or an obstacle in the squad's way kills soldiers but
// not the leader's pickup sensor (whose health is the army count) nor the obstacle beside it.

#include "engine/core/Behaviour.h"
#include "engine/core/LayerMask.h"
#include "engine/reflect/TypeBuilderFwd.h"

namespace game {

class GiveDamageOnCollision : public engine::Behaviour {
public:
    engine::LayerMask hitsMask = engine::LayerMask::Everything();

    static void Reflect(engine::TypeBuilder<GiveDamageOnCollision>& t);

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
