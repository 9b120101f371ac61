#pragma once
// IDamageable: the one way anything in the game is hurt. Hitters that do not know what they
// touched look it up on the object (GetComponent<IDamageable>()) and call TakeDamage.

#include "engine/core/CallbackList.h"
#include "game/combat/DamageInfo.h"

namespace game {

class IDamageable {
public:
    using HealthChangeEvent = engine::CallbackList<>;
    using TakeDamageEvent = engine::CallbackList<float>;  // the damage actually taken
    using DeathEvent = engine::CallbackList<>;

    virtual float Health() const = 0;
    virtual float MaxHealth() const = 0;
    // Subscribe and unsubscribe through the lists: Subscribe(this, &X::Handler).
    virtual HealthChangeEvent& OnHealthChange() = 0;
    virtual TakeDamageEvent& OnTakingDamage() = 0;
    virtual DeathEvent& OnDeath() = 0;
    virtual void TakeDamage(DamageInfo damageInfo) = 0;

protected:
    ~IDamageable() = default;
};

}  // namespace game
