/*
 * Runs waves whose steps place a portal and a monster at a shared spawn point. InitializeWaySpawn
 * stores the timing and begins a wave, the wave calls SpawnStep, and the tally decides how many
 * pairs that step places. Both objects come from pools, and their records are drawn here directly,
 * not through the spawner.
 */
#include "game/enemies/PortalSpawnManager.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneNode.h"
#include "engine/reflect/Reflect.h"
#include "game/core/PoolHelper.h"
#include "game/core/SceneObjectExtensions.h"
#include "game/core/SelfDestruct.h"
#include "game/enemies/EntityFactory.h"
#include "game/flow/MonsterLevelQuery.h"

namespace game {

void PortalSpawnManager::Awake() {
    // Builds the strategy that the next statement shares with the spawner; SpawnThroughPortal uses
    // the same object.
    EntitySpawnManager::Awake();
    spawner = std::make_unique<EntitySpawner<engine::SceneObject>>(
        std::make_unique<EntityFactory<engine::SceneObject, PortalData>>(portals), SpawnPointStrategy);
}

void PortalSpawnManager::InitializeWaySpawn(float waveDuration, float waveSpawnInterval) {
    duration = waveDuration;
    spawnInterval = waveSpawnInterval;
    waves.Begin();
}

void PortalSpawnManager::SpawnStep() {
    for (int n = tally.Next(CurrentMonsterLevelFactors().count); n > 0; --n) SpawnThroughPortal();
}

void PortalSpawnManager::SpawnThroughPortal() {
    // Taken once for the pair, so portal and monster line up. A point at (3, 1, 40) gives a portal
    // at (3, 0.05, 40) and a monster at (3, -2.5, 40): the point's own height is ignored.
    const engine::SceneObject* point = SpawnPointStrategy ? SpawnPointStrategy->NextSpawnPoint() : nullptr;
    if (!point) return;
    const glm::vec3 p = point->Node().Position();
    if (const engine::SceneObject* portal = PickRecordTemplate(portals)) {
        engine::SceneObject* opened = PoolHelper::Reuse(*portal, {p.x, kPortalHeight, p.z}, glm::quat(1, 0, 0, 0));
        // Set again at every opening, because a pooled portal may have been used before.
        SceneObjectExtensions::GetOrAdd<SelfDestruct>(*opened)->Initialize(kPortalLifetime);
    }
    // Independent of the portal: a portal record that yields no template still lets the monster
    // through.
    if (const engine::SceneObject* monster = PickRecordTemplate(enemies))
        PoolHelper::Reuse(*monster, {p.x, kMonsterDepth, p.z}, PooledEntityFacing());
}

std::string PortalSpawnManager::RecordsProblem() const {
    if (portals.empty()) return "portals: a portal spawn manager needs at least one portal record";
    if (enemies.empty()) return "enemies: a portal spawn manager needs at least one monster record";
    return {};
}

void PortalSpawnManager::Reflect(engine::TypeBuilder<PortalSpawnManager>& t) {
    t.Base<EntitySpawnManager>()
        .Field("portals", &PortalSpawnManager::portals)
        .Field("enemies", &PortalSpawnManager::enemies);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::PortalSpawnManager>;
