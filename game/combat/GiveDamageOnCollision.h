#pragma once
// GiveDamageOnCollision: a kill volume. Whatever damageable thing enters the trigger on its
// object takes an outright kill; anything else passes through untouched.

#include "engine/core/Behaviour.h"
#include "engine/reflect/Reflect.h"

namespace game {

class GiveDamageOnCollision : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<GiveDamageOnCollision>&) {}

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
