#include "game/combat/HealthComponent.h"

#include "engine/reflect/Reflect.h"

namespace game {

void HealthComponent::SetHealth(float value) {
    health = value;
    _onHealthChange.Invoke();
}

void HealthComponent::TakeDamage(DamageInfo damageInfo) {
    // Bounded below first, so a negative hit never heals even on a dead component.
    float taken = damageInfo.DMG;
    if (taken < 0) {
        taken = 0;
    } else if (taken > health) {
        taken = health;
    }
    health -= taken;
    _lastHitCritical = damageInfo.IsCrit;
    _onHealthChange.Invoke();
    if (taken == 0) return;
    _onTakingDamage.Invoke(taken);
    if (health == 0) _onDeath.Invoke();
}

void HealthComponent::Reflect(engine::TypeBuilder<HealthComponent>& t) {
    t.Field("health", &HealthComponent::health).Range(0, 1e9)
        .Field("maxHealth", &HealthComponent::maxHealth).Range(0, 1e9);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::HealthComponent>;
