/*
 * Fires one pooled projectile per Shoot call. The muzzle gives origin and direction, the
 * configuration gives spread, force and hit mask, and the stats join the gun's own damage. The
 * results are then handed to the projectile's components, which carry out the flight, the hit and
 * the return.
 */
#include "game/squad/Gun.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Random.h"
#include "game/combat/MissileImpact.h"
#include "game/combat/MissileMover.h"
#include "game/core/PoolHelper.h"
#include "game/core/SceneObjectExtensions.h"
#include "game/core/SelfDestruct.h"

namespace game {

Gun::Gun(engine::Ref<ShootingConfigSo> config, engine::Ref<engine::SceneObject> muzzleObject, float gunDamage)
    : muzzle(muzzleObject), shootingConfig(config), damage(gunDamage) {}

void Gun::Shoot() {
    engine::SceneObject* muzzleObject = muzzle.Get();
    const ShootingConfigSo* config = shootingConfig.Get();
    // Both references are resolved on every shot, since the model can be destroyed while the gun
    // object lives on.
    if (!muzzleObject || !config) return;
    const engine::SceneObject* projectileTemplate = config->projectileTemplate.Get();
    if (!projectileTemplate) return;

    const engine::SceneNode& node = muzzleObject->Node();
    // Not normalised again: the spread also varies the launch strength a little.
    const glm::vec3 direction = node.Forward() + config->GetSpread();
    const glm::vec3 origin = node.Position();

    // Stats are read per shot, so an upgrade counts from the next one without refitting the gun.
    const float critical = statSystem ? statSystem->GetStatAt(StatType::Critical) : 0.0f;
    const float power = statSystem ? statSystem->GetStatAt(StatType::Power) : 0.0f;
    // One draw decides both the damage and the hit's flag; the stat is a percentage.
    const bool isCrit = engine::Random::Value() <= critical / 100;
    // The multiplier applies to the sum: power 10 and damage 5 give 15, or 22.5 on a critical hit.
    float shotDamage = power + damage;
    if (isCrit) shotDamage *= kCriticalMultiplier;

    // Spawned with the identity rotation, so the muzzle's direction reaches the projectile only
    // through the force below.
    engine::SceneObject* projectile = PoolHelper::Reuse(*projectileTemplate, origin, glm::quat(1, 0, 0, 0));
    if (!projectile) return;
    // A template may lack the mover or the impact component; the shot then goes without that part.
    if (MissileMover* mover = projectile->GetComponent<MissileMover>())
        mover->AddForce(direction * config->projectileForce);
    if (MissileImpact* impact = projectile->GetComponent<MissileImpact>())
        impact->Initialize(config->hitsMask, DamageInfo{shotDamage, isCrit});
    // A reused projectile may already carry this component from an earlier shot, so it is added
    // only when absent.
    SceneObjectExtensions::GetOrAdd<SelfDestruct>(*projectile)->Initialize(kProjectileLifetime);
}

}  // namespace game
