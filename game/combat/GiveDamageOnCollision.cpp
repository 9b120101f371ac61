/*
 * Turns a trigger entry into one kill-sized hit. The layer is tested first, so the IDamageable
 * lookup runs only for bodies on the mask.
 */
#include "game/combat/GiveDamageOnCollision.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/combat/IDamageable.h"

namespace game {

void GiveDamageOnCollision::OnTriggerEnter(engine::Collider& other) {
    if (!hitsMask.Contains(other.Owner().Layer())) return;
    if (IDamageable* damageable = other.Owner().GetComponent<IDamageable>())
        damageable->TakeDamage(DamageInfo{kKillDamage, false});
}

}  // namespace game
