#pragma once
// game/combat owns the one damage path (IDamageable, HealthComponent, DamageInfo, the kill
// volume GiveDamageOnCollision) and everything that flies and hits: Missile with its mover and
// impact sweep, the blast of rocket effects, and the camera-shake hooks of missile and
// explosion animations. This registers the components content may name.

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterCombatTypes(engine::TypeRegistry& types);

}  // namespace game
