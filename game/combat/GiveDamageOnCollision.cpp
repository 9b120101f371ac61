#include "game/combat/GiveDamageOnCollision.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflect.h"
#include "game/combat/IDamageable.h"

namespace game {

void GiveDamageOnCollision::OnTriggerEnter(engine::Collider& other) {
    if (!hitsMask.Contains(other.Owner().Layer())) return;
    if (IDamageable* damageable = other.Owner().GetComponent<IDamageable>())
        damageable->TakeDamage(DamageInfo{kKillDamage, false});
}

void GiveDamageOnCollision::Reflect(engine::TypeBuilder<GiveDamageOnCollision>& t) {
    t.Field("hitsMask", &GiveDamageOnCollision::hitsMask);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::GiveDamageOnCollision>;
