#pragma once
// LevelDirector: on a track's root, keeps only the stretch of track around the squad alive. Once
// play begins it wakes the track's waypoints (portals and set pieces, inactive in the template)
// one at a time as the leader comes within reach, and puts a passed one back to sleep when the
// leader is far enough beyond it along the track axis (world +z). One management step runs at
// once, then one every updateInterval seconds, for as long as the track exists. A woken
// waypoint that carries a portal spawn manager sends a short wave at the squad, quicker for a
// bigger army. Initialize also has the track's final-mission director prepare the level's
// final battle.
//
// Content check: the track holds a FinalMissionDirector (its final area); without one the
// squad would run off the end of the track.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "engine/reflect/ValidatedFields.h"

namespace game {

class FinalMissionDirector;

class LevelDirector : public engine::Behaviour, public engine::ValidatedFields {
public:
    // A woken portal's wave: this long, at an interval from kMinWaveInterval (a big army) up to
    // kMinWaveInterval + kWaveIntervalSpread / 2.
    static constexpr float kWaveDuration = 1;
    static constexpr float kMinWaveInterval = 0.1f;
    static constexpr float kWaveIntervalSpread = 0.4f;
    // Added to the army size before the interval is worked out: 2, 3 or 4.
    static constexpr int kMinArmyBonus = 2;
    static constexpr int kMaxArmyBonusExclusive = 5;

    std::vector<engine::Ref<engine::SceneObject>> enemyWaypoints;  // in track order
    float activationDistance = 35;
    float deactivationDistance = 1;
    float updateInterval = 0.125f;

    int activeWaypointIndex = 0;  // the next waypoint to wake; only grows
    engine::Ref<engine::SceneObject> player;
    std::vector<engine::Ref<engine::SceneObject>> perviousPoints;  // woken, not yet asleep, in waking order
    engine::Ref<FinalMissionDirector> finalMissionDirector;        // among the track's descendants

    static void Reflect(engine::TypeBuilder<LevelDirector>& t);

    // Called when play begins.
    void Initialize();
    std::string Validate() const override { return {}; }
    std::string ValidateLinks() const override;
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
