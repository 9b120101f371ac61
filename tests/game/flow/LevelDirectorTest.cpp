/*
 * Places waypoints around a leader, steps a LevelDirector and checks which waypoints wake, sleep
 * or send monsters. Most cases call ManageWaypoints directly, one call being one step, so no time
 * passes; two go through Initialize and let the clock run the steps. The director's state is read
 * from its fields: activeWaypointIndex is the next waypoint to wake, and perviousPoints holds the
 * woken ones that may still be put to sleep. Moving the leader between steps turns a waypoint from
 * one ahead into one passed.
 */
#include <set>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneNode.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "game/enemies/PortalSpawnManager.h"
#include "game/flow/LevelDirector.h"
#include "game/squad/MilitaryUnitManager.h"
#include "tests/support/EngineFixture.h"

namespace gametest {
namespace {

class LevelDirectorTest : public enginetest::EngineFixture {
protected:
    LevelDirectorTest() {
        leader = Make("Player");
        leader->SetTag("Player");
        track = Make("Track");
        director = track->AddComponent<game::LevelDirector>();
        impData.entityTemplate = engine::Ref<engine::SceneObject>(imp);
        portalData.entityTemplate = engine::Ref<engine::SceneObject>(portal);
    }

    // The waypoint starts inactive because the director stops at one that is already on. Its name
    // takes the list's size before the append, so names repeat once a test clears the list.
    engine::SceneObject* AddWaypoint(glm::vec3 position) {
        engine::SceneObject* waypoint = Make("Waypoint" + std::to_string(director->enemyWaypoints.size()), track);
        waypoint->Node().SetPosition(position);
        waypoint->SetActive(false);
        director->enemyWaypoints.emplace_back(waypoint);
        return waypoint;
    }
    void PlaceLeader(glm::vec3 position) { leader->Node().SetPosition(position); }
    // A waypoint whose portal manager opens its portals where the waypoint stands.
    game::PortalSpawnManager* AddPortalWaypoint(glm::vec3 position) {
        engine::SceneObject* waypoint = AddWaypoint(position);
        auto* portals = waypoint->AddComponent<game::PortalSpawnManager>();
        portals->spawnPoints.emplace_back(waypoint);
        portals->portals.emplace_back(&portalData);
        portals->enemies.emplace_back(&impData);
        return portals;
    }
    // Only the count matters to the director.
    void SetArmySize(int soldiers) {
        // Added on the first call only; later calls just resize the list, whose entries are empty
        // references.
        if (!army) army = leader->AddComponent<game::MilitaryUnitManager>();
        army->TroopsList.assign(size_t(soldiers), engine::Ref<game::SoldierAgent>());
    }
    size_t ActiveImps() {
        size_t count = 0;
        // The template named Imp lives in the template store, not in the active scene, so it is
        // not counted.
        for (const auto& object : World().ActiveScene().Objects()) count += object->Name() == "Imp" && object->ActiveInHierarchy();
        return count;
    }

    engine::SceneObject* leader = nullptr;
    engine::SceneObject* track = nullptr;
    game::LevelDirector* director = nullptr;
    game::MilitaryUnitManager* army = nullptr;
    // Member initializers run before the constructor's body, which needs both templates to fill
    // impData and portalData.
    engine::SceneObject* imp = World().CreateObject("Imp", &World().TemplateStore());
    engine::SceneObject* portal = World().CreateObject("Portal", &World().TemplateStore());
    game::EnemyData impData;
    game::PortalData portalData;
};

TEST_F(LevelDirectorTest, AWaypointWakesWithinTheActivationDistanceInclusive) {
    struct Case {
        float distance;
        bool wakes;
    };
    for (const Case c : {Case{34.0f, true}, Case{35.0f, true}, Case{35.01f, false}}) {
        // All three are reset together: after a wake the index stands at 1, past the end of the
        // next case's one-entry list.
        director->enemyWaypoints.clear();
        director->perviousPoints.clear();
        director->activeWaypointIndex = 0;
        engine::SceneObject* waypoint = AddWaypoint({0, 0, c.distance});
        director->ManageWaypoints();
        EXPECT_EQ(waypoint->ActiveSelf(), c.wakes) << "at " << c.distance;
        EXPECT_EQ(director->activeWaypointIndex, c.wakes ? 1 : 0);
    }
}

TEST_F(LevelDirectorTest, WaypointsInReachWakeOneAStepAnIntervalApart) {
    engine::SceneObject* first = AddWaypoint({0, 0, 10});
    engine::SceneObject* second = AddWaypoint({0, 0, 20});
    director->Initialize();
    EXPECT_TRUE(first->ActiveSelf()) << "the first step runs at once";
    EXPECT_FALSE(second->ActiveSelf());
    // Both waypoints are in reach from the start, so only the interval holds the second back:
    // still asleep after 0.1 s, awake by 0.15 s.
    Step(0.1f);
    EXPECT_FALSE(second->ActiveSelf());
    Step(0.05f);
    EXPECT_TRUE(second->ActiveSelf());
    EXPECT_EQ(director->perviousPoints.size(), 2u);
}

TEST_F(LevelDirectorTest, AnAlreadyActiveWaypointHoldsTheIndex) {
    engine::SceneObject* first = AddWaypoint({0, 0, 10});
    engine::SceneObject* second = AddWaypoint({0, 0, 12});
    first->SetActive(true);
    // The active first waypoint is neither recorded nor skipped, so the second stays asleep
    // although it is in reach at 12.
    for (int step = 0; step < 3; ++step) director->ManageWaypoints();
    EXPECT_EQ(director->activeWaypointIndex, 0);
    EXPECT_FALSE(second->ActiveSelf());
    EXPECT_TRUE(director->perviousPoints.empty());
}

TEST_F(LevelDirectorTest, APassedWaypointSleepsOnlyBeyondTheDeactivationDistance) {
    // The 3 units to the side tell two measures apart: at the first check the straight distance to
    // the leader is about 3.16, while the distance past the waypoint along z is 1, and that is the
    // one that counts.
    engine::SceneObject* waypoint = AddWaypoint({3, 0, 10});
    director->ManageWaypoints();
    ASSERT_TRUE(waypoint->ActiveSelf());

    PlaceLeader({0, 0, 11});  // exactly deactivationDistance past it
    director->ManageWaypoints();
    EXPECT_TRUE(waypoint->ActiveSelf());

    PlaceLeader({0, 0, 11.05f});
    director->ManageWaypoints();
    EXPECT_FALSE(waypoint->ActiveSelf());
    // Sleep drops the waypoint from the list, and the index has already moved beyond it, so coming
    // back to z 10 does not wake it.
    EXPECT_TRUE(director->perviousPoints.empty());

    PlaceLeader({0, 0, 10});
    director->ManageWaypoints();
    EXPECT_FALSE(waypoint->ActiveSelf()) << "a waypoint put to sleep never wakes again";
}

TEST_F(LevelDirectorTest, OnlyTheNearestWokenWaypointIsConsideredForSleep) {
    engine::SceneObject* behind = AddWaypoint({0, 0, 2});
    engine::SceneObject* ahead = AddWaypoint({0, 0, 9});
    director->ManageWaypoints();
    director->ManageWaypoints();
    ASSERT_TRUE(behind->ActiveSelf() && ahead->ActiveSelf());

    PlaceLeader({0, 0, 8});  // 6 past `behind`, but `ahead` is nearer and not passed
    director->ManageWaypoints();
    EXPECT_TRUE(behind->ActiveSelf());
    EXPECT_TRUE(ahead->ActiveSelf());
}

TEST_F(LevelDirectorTest, OfTwoEquallyNearWokenWaypointsTheEarlierIsConsideredForSleep) {
    // Seen from z 8 both are sqrt(9 + 36), about 6.7, away and both are passed by 6, so list order
    // breaks the tie.
    engine::SceneObject* left = AddWaypoint({-3, 0, 2});
    engine::SceneObject* right = AddWaypoint({3, 0, 2});
    director->ManageWaypoints();
    director->ManageWaypoints();
    ASSERT_TRUE(left->ActiveSelf() && right->ActiveSelf());

    PlaceLeader({0, 0, 8});
    director->ManageWaypoints();
    EXPECT_FALSE(left->ActiveSelf());
    EXPECT_TRUE(right->ActiveSelf()) << "one waypoint a step";
}

TEST_F(LevelDirectorTest, ANearestWaypointSwitchedOffElsewhereStaysInTheList) {
    engine::SceneObject* waypoint = AddWaypoint({0, 0, 2});
    director->ManageWaypoints();
    ASSERT_TRUE(waypoint->ActiveSelf());
    waypoint->SetActive(false);

    PlaceLeader({0, 0, 8});
    director->ManageWaypoints();
    ASSERT_EQ(director->perviousPoints.size(), 1u);
    EXPECT_EQ(director->perviousPoints[0].Get(), waypoint);
}

TEST_F(LevelDirectorTest, AWokenPortalSendsAOneSecondWaveQuickerForABiggerArmy) {
    struct Case {
        int army;
        std::set<float> intervals;  // for 2, 3 and 4 added to the army
    };
    // For 2, 3 and 4 this gives 0.3, about 0.2333 and 0.2; for 40, 41 and 42 it gives 0.11, about
    // 0.10976 and 0.10952. The closest two differ by about 0.0002, far above the 1e-6 tolerance
    // used below.
    const auto interval = [](int t) { return float(0.1 + 0.4 / t); };
    for (const Case& c : {Case{0, {interval(2), interval(3), interval(4)}}, Case{38, {interval(40), interval(41), interval(42)}}}) {
        SetArmySize(c.army);
        std::set<float> seen;
        // Each pass draws one number; if the three are equally likely, 40 passes miss one of them
        // about 3 times in ten million.
        for (int i = 0; i < 40; ++i) {
            director->enemyWaypoints.clear();
            director->perviousPoints.clear();
            director->activeWaypointIndex = 0;
            const size_t impsBefore = ActiveImps();
            game::PortalSpawnManager* portals = AddPortalWaypoint({0, 0, 10});
            director->ManageWaypoints();
            ASSERT_EQ(portals->duration, 1);
            EXPECT_EQ(ActiveImps(), impsBefore + 1) << "the wave's first monster comes at once";
            bool known = false;
            for (float expected : c.intervals)
                if (std::abs(portals->spawnInterval - expected) < 1e-6f) {
                    // Storing the expected value, not the measured one, lets the two sets be
                    // compared exactly afterwards.
                    seen.insert(expected);
                    known = true;
                }
            EXPECT_TRUE(known) << "army " << c.army << ": interval " << portals->spawnInterval;
        }
        EXPECT_EQ(seen, c.intervals) << "army " << c.army << ": 2, 3 and 4 are all drawn";
    }
}

TEST_F(LevelDirectorTest, AWaypointWithoutPortalsOnlyWakes) {
    engine::SceneObject* plain = AddWaypoint({0, 0, 10});
    director->ManageWaypoints();
    EXPECT_TRUE(plain->ActiveSelf());
    EXPECT_EQ(ActiveImps(), 0u);
}

TEST_F(LevelDirectorTest, TheRoutineEndsWithItsTrack) {
    AddWaypoint({0, 0, 10});
    // A reference, unlike a raw pointer, can be asked after the destruction whether its object is
    // gone.
    const engine::Ref<engine::SceneObject> far(AddWaypoint({0, 0, 100}));
    director->Initialize();
    engine::Destroy(*track);
    Frames(1);
    // The far waypoint would now be 10 units away, well inside the reach of 35, so a routine still
    // running would try to wake it.
    PlaceLeader({0, 0, 90});
    Step(0.5f);  // nothing may touch the destroyed waypoints
    EXPECT_FALSE(far);
}

}  // namespace
}  // namespace gametest
