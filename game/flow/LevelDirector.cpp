/*
 * Drives the track around the squad from one repeating step. Initialize resets the wake index and
 * starts WaypointRoutine, whose step reads the leader's position once and hands it to WakeNext and
 * then SleepPassed. Wake activates a waypoint and records it in perviousPoints; SleepPassed
 * switches it off and drops it from that list. Awake has to run first, since it finds the leader
 * and the final-mission director used here.
 */
#include "game/flow/LevelDirector.h"

#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/CurrentWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/SceneNode.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "game/enemies/PortalSpawnManager.h"
#include "game/flow/FinalMissionDirector.h"
#include "game/squad/MilitaryUnitManager.h"

namespace game {

void LevelDirector::Awake() {
    player = engine::Ref<engine::SceneObject>(engine::FindWithTag("Player"));
    perviousPoints.clear();
    finalMissionDirector = engine::Ref<FinalMissionDirector>(Owner().GetComponentInChildren<FinalMissionDirector>(true));
}

void LevelDirector::Initialize() {
    // Reset before the routine starts, because its first step already reads the index.
    activeWaypointIndex = 0;
    StartRoutine(WaypointRoutine());
    if (FinalMissionDirector* director = finalMissionDirector.Get())
        director->InitializeFinalMission();
    else
        engine::Log::Error("LevelDirector on \"" + Owner().Name() + "\": the track has no FinalMissionDirector, so it has no final battle");
}

std::string LevelDirector::ValidateLinks() const {
    // The same lookup as in Awake, so the content check tests what Initialize will depend on.
    if (Owner().GetComponentInChildren<FinalMissionDirector>(true)) return {};
    return "the track has no FinalMissionDirector among its objects: it needs a final area with one, or the squad runs off its end";
}

engine::Routine LevelDirector::WaypointRoutine() {
    engine::WaitForSeconds pause{updateInterval};
    while (true) {
        ManageWaypoints();
        co_await pause;
    }
}

void LevelDirector::ManageWaypoints() {
    const engine::SceneObject* leader = player.Get();
    // With no leader the step does nothing, and the routine tries again after the next pause.
    if (!leader) return;
    const glm::vec3 position = leader->Node().Position();
    WakeNext(position);
    SleepPassed(position);
}

void LevelDirector::WakeNext(const glm::vec3& leader) {
    // Once the last waypoint is awake the index equals the list's size: waking ends here while
    // sleeping goes on.
    if (activeWaypointIndex < 0 || activeWaypointIndex >= int(enemyWaypoints.size())) return;
    engine::SceneObject* waypoint = enemyWaypoints[size_t(activeWaypointIndex)].Get();
    if (!waypoint) return;
    if (glm::distance(leader, waypoint->Node().Position()) <= activationDistance) Wake(*waypoint);
}

void LevelDirector::Wake(engine::SceneObject& waypoint) {
    // Something else woke it: it holds the index, so no later waypoint wakes either.
    if (waypoint.ActiveSelf()) return;
    waypoint.SetActive(true);
    perviousPoints.push_back(engine::Ref<engine::SceneObject>(&waypoint));
    if (PortalSpawnManager* portals = waypoint.GetComponent<PortalSpawnManager>()) {
        const engine::SceneObject* leader = player.Get();
        const MilitaryUnitManager* army = leader ? leader->GetComponent<MilitaryUnitManager>() : nullptr;
        // The bonus is at least 2, so even without an army the division below has a nonzero
        // divisor. No troops and a bonus of 2 give 0.1 + 0.4 / 2 = 0.3; 8 troops and a bonus of 2
        // give 0.1 + 0.4 / 10 = 0.14.
        const int t = (army ? army->TroopCount() : 0) + engine::Random::Range(kMinArmyBonus, kMaxArmyBonusExclusive);
        portals->InitializeWaySpawn(kWaveDuration,
                                    engine::Mathf::Lerp(kMinWaveInterval, kMinWaveInterval + kWaveIntervalSpread, 1.0f / float(t)));
    }
    activeWaypointIndex += 1;
}

// Considers just the woken point nearest the leader, so at most one falls asleep per step.
void LevelDirector::SleepPassed(const glm::vec3& leader) {
    size_t nearest = perviousPoints.size();
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < perviousPoints.size(); ++i) {
        const engine::SceneObject* point = perviousPoints[i].Get();
        if (!point) continue;
        const float distance = glm::distance(leader, point->Node().Position());
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = i;
        }
    }
    // Still the starting value: the list is empty or none of its refs resolves.
    if (nearest == perviousPoints.size()) return;
    engine::SceneObject& point = *perviousPoints[nearest].Get();
    const float pointZ = point.Node().Position().z;
    // Waking uses the full 3D distance, but this test uses z alone. With deactivationDistance at
    // 1, a point at z 40 sleeps once the leader is beyond z 41.
    if (leader.z > pointZ && leader.z - pointZ > deactivationDistance && point.ActiveSelf()) {
        point.SetActive(false);
        perviousPoints.erase(perviousPoints.begin() + std::ptrdiff_t(nearest));
    }
}

void LevelDirector::Reflect(engine::TypeBuilder<LevelDirector>& t) {
    t.Field("enemyWaypoints", &LevelDirector::enemyWaypoints)
        .Field("activationDistance", &LevelDirector::activationDistance).Range(0, 1e6)
        .Field("deactivationDistance", &LevelDirector::deactivationDistance).Range(0, 1e6)
        .Field("updateInterval", &LevelDirector::updateInterval).Range(0, 600);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::LevelDirector>;
