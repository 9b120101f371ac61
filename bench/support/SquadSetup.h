#pragma once
// The pieces of a fight the squad benchmarks share: a leader's army grown to a size and armed,
// straw targets that cannot die around the formation, and the pools of bullets and sparks a
// level's installer would fill for that army. Each returns false with `error` saying what the
// content lacks.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "game/combat/HealthComponent.h"
#include "game/combat/MissileImpact.h"
#include "game/core/PoolInstaller.h"
#include "game/squad/GenericGunFactory.h"
#include "game/squad/MilitaryUnitCommander.h"
#include "game/squad/MilitaryUnitManager.h"
#include "game/squad/PlayerEquipment.h"
#include "game/squad/ShootingConfigSo.h"
#include "game/stats/PlayerStat.h"

namespace bench {

inline constexpr float kTargetHealth = 1e9f;   // a rifle's hits never bring it down
inline constexpr float kTargetSpacing = 6.0f;  // along the ring; well inside a soldier's search radius
// A bullet flies at most 0.5 s and its spark stays 0.5 s, against a volley every 0.25 s: at
// most three of each per soldier are out at once.
inline constexpr int kPooledPerSoldier = 3;

// The leader's army at `soldiers`, every one armed with the leader's weapon.
inline bool GrowArmy(engine::SceneObject& leader, int soldiers, std::string& error) {
    auto* army = leader.GetComponent<game::MilitaryUnitManager>();
    auto* commander = leader.GetComponent<game::MilitaryUnitCommander>();
    auto* equipment = leader.GetComponent<game::PlayerEquipment>();
    auto* stats = leader.GetComponent<game::PlayerStat>();
    if (!army || !commander || !equipment || !stats) {
        error = "the leader template lacks one of the squad's components";
        return false;
    }
    army->troopLimit = soldiers;
    army->TroopsList.reserve(size_t(soldiers) + 1);
    army->AddMultipleSoldiersToMilitary(soldiers - army->TroopCount(), false);
    game::GunFactory* factory = equipment->GetWeaponFactory();
    if (!factory) {
        error = "the leader carries no weapon";
        return false;
    }
    commander->PerformEquipFromMilitary(*factory, stats->StatSystem);
    if (army->TroopCount() != soldiers) {
        error = "the army holds " + std::to_string(army->TroopCount()) + " soldiers, not " + std::to_string(soldiers);
        return false;
    }
    return true;
}

// One target just ahead of `centre`, inside the leader's sensor, and a ring around the
// formation, so that the outermost soldiers too find one within their search radius.
// `hits` counts the hits they take; it must outlive them.
inline bool PlaceTargets(engine::AssetDatabase& assets, const engine::SceneObject& leader, const glm::vec3& centre,
                         int soldiers, uint64_t& hits, std::string& error) {
    const engine::SceneObject* dummy = assets.FindTemplate("templates/props/TargetDummy.json");
    const auto* commander = leader.GetComponent<game::MilitaryUnitCommander>();
    if (!dummy || !commander) {
        error = "templates/props/TargetDummy.json or the leader's commander is missing from the content";
        return false;
    }
    auto place = [&](const glm::vec3& at) {
        engine::SceneObject* target = engine::Instantiate(*dummy, centre + at, glm::quat(1, 0, 0, 0));
        auto* health = target->GetComponent<game::HealthComponent>();
        health->SetMaxHealth(kTargetHealth);
        health->SetHealth(kTargetHealth);
        health->OnTakingDamage().Subscribe(&hits, [&hits](float) { ++hits; });
    };
    place({0, 0, 5});
    const float formationRadius = std::sqrt(float(soldiers - 1)) * commander->distanceFactor;
    const float ring = formationRadius + 3;
    const int count = std::max(4, int(std::ceil(2 * std::numbers::pi_v<float> * ring / kTargetSpacing)));
    for (int i = 0; i < count; ++i) {
        const float angle = 2 * std::numbers::pi_v<float> * float(i) / float(count);
        place({ring * std::cos(angle), 0, ring * std::sin(angle)});
    }
    return true;
}

// What a level's pool installer does for the fight it expects: every bullet and spark the army
// can have out at once exists before the first volley.
inline bool FillBulletPools(engine::Engine& world, const engine::SceneObject& leader, int soldiers, std::string& error) {
    const auto* equipment = leader.GetComponent<game::PlayerEquipment>();
    const game::GunFactory* factory = equipment ? equipment->GetWeaponFactory() : nullptr;
    const auto* gun = dynamic_cast<const game::GenericGunFactory*>(factory);
    const game::ShootingConfigSo* shooting = gun ? gun->shootingConfig.Get() : nullptr;
    const engine::SceneObject* bullet = shooting ? shooting->projectileTemplate.Get() : nullptr;
    const auto* impact = bullet ? bullet->GetComponent<game::MissileImpact>() : nullptr;
    if (!impact || !impact->impactParticle) {
        error = "the leader's weapon fires no bullet that leaves an impact";
        return false;
    }
    engine::SceneObject* pools = world.CreateObject("Pools");
    pools->SetActive(false);  // fields first: the installer fills its pools when created
    auto* installer = pools->AddComponent<game::PoolInstaller>();
    for (const engine::SceneObject* source : {bullet, static_cast<const engine::SceneObject*>(impact->impactParticle.Get())})
        installer->_pools.push_back({engine::Ref<engine::SceneObject>(source), kPooledPerSoldier * soldiers});
    pools->SetActive(true);
    return true;
}

}  // namespace bench
