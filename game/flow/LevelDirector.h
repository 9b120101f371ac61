#pragma once
// LevelDirector: on a track's root, keeps only the stretch of track around the squad alive. Once
// play begins it wakes the track's waypoints (portals and set pieces, inactive in the template)
// one at a time as the leader comes within reach, and puts a passed one back to sleep when the
// leader is far enough beyond it along the track axis (world +z). One management step runs at
// once, then one every updateInterval seconds, for as long as the track exists.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

namespace game {

class LevelDirector : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::SceneObject>> enemyWaypoints;  // in track order
    float activationDistance = 35;
    float deactivationDistance = 1;
    float updateInterval = 0.125f;

    int activeWaypointIndex = 0;  // the next waypoint to wake; only grows
    engine::Ref<engine::SceneObject> player;
    std::vector<engine::Ref<engine::SceneObject>> perviousPoints;  // woken, not yet asleep, in waking order

    static void Reflect(engine::TypeBuilder<LevelDirector>& t) {
        t.Field("enemyWaypoints", &LevelDirector::enemyWaypoints)
            .Field("activationDistance", &LevelDirector::activationDistance)
            .Field("deactivationDistance", &LevelDirector::deactivationDistance)
            .Field("updateInterval", &LevelDirector::updateInterval);
    }

    // Called when play begins.
    void Initialize();
    // One wake check and one sleep check.
    void ManageWaypoints();

protected:
    void Awake() override;

private:
    engine::Routine WaypointRoutine();
    void WakeNext(const glm::vec3& leader);
    void SleepPassed(const glm::vec3& leader);
    void Wake(engine::SceneObject& waypoint);
};

}  // namespace game
