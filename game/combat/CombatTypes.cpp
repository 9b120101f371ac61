/*
 * Enters the combat components in the registry, one call per concrete type. MissileComponent has
 * no entry of its own: MissileMover and MissileImpact name it as their base in Reflect. A type
 * that reflects no fields, such as Missile or GameEventManager, still needs its line here to be
 * nameable.
 */
#include "game/combat/CombatTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/combat/BlastDamage.h"
#include "game/combat/ExplosionEvent.h"
#include "game/combat/GameEventManager.h"
#include "game/combat/GiveDamageOnCollision.h"
#include "game/combat/HealthComponent.h"
#include "game/combat/Missile.h"
#include "game/combat/MissileEvent.h"
#include "game/combat/MissileImpact.h"
#include "game/combat/MissileMover.h"
#include "game/combat/TargetDummy.h"

namespace game {

void RegisterCombatTypes(engine::TypeRegistry& types) {
    types.RegisterComponent<HealthComponent>();
    types.RegisterComponent<GiveDamageOnCollision>();
    types.RegisterComponent<Missile>();
    types.RegisterComponent<MissileMover>();
    types.RegisterComponent<MissileImpact>();
    types.RegisterComponent<BlastDamage>();
    types.RegisterComponent<MissileEvent>();
    types.RegisterComponent<ExplosionEvent>();
    types.RegisterComponent<TargetDummy>();
    types.RegisterComponent<GameEventManager>();
}

}  // namespace game
