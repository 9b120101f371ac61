#pragma once
// HealthComponent: hit points of a soldier, a monster, the boss or an obstacle (for the squad
// leader: the number shown over the squad). TakeDamage bounds a hit to [0, health], raises the
// change, then the damage taken (when above 0), then the death (when health lands on exactly
// 0), so death comes once per life; Refresh or a Health write that raises the value re-arms it.
// Subscriptions outlive death and pooling: owners subscribe once, when they are created.

#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "game/combat/IDamageable.h"

namespace game {

class HealthComponent final : public engine::Behaviour, public IDamageable {
public:
    float health = 100;
    float maxHealth = 100;

    static void Reflect(engine::TypeBuilder<HealthComponent>& t);

    float Health() const override { return health; }
    float MaxHealth() const override { return maxHealth; }
    // Stores the value as given (no clamping) and raises OnHealthChange only, even for 0.
    void SetHealth(float value);
    // Stores the value; raises nothing and leaves health alone.
    void SetMaxHealth(float value) { maxHealth = value; }
    // health = maxHealth, raising nothing.
    void Refresh() { health = maxHealth; }

    HealthChangeEvent& OnHealthChange() override { return _onHealthChange; }
    TakeDamageEvent& OnTakingDamage() override { return _onTakingDamage; }
    DeathEvent& OnDeath() override { return _onDeath; }
    void TakeDamage(DamageInfo damageInfo) override;
    // Whether the hit being (or last) taken was critical: a listener to the hit reads it.
    bool LastHitCritical() const { return _lastHitCritical; }

private:
    HealthChangeEvent _onHealthChange;
    TakeDamageEvent _onTakingDamage;
    DeathEvent _onDeath;
    bool _lastHitCritical = false;
};

}  // namespace game
