/*
 * Runs a portal spawn manager's waves in stepped time and counts the portals and monsters they
 * make. InitializeWaySpawn performs the first step within the call, and later steps follow one
 * interval apart for as long as the wave's counter has not passed its duration. Each step takes
 * the next spawn point and places one portal and one monster there. The fixture fills both record
 * lists before it activates the manager's object.
 */
#include <gtest/gtest.h>

#include "game/enemies/PortalSpawnManager.h"
#include "tests/game/enemies/SpawningFixture.h"

namespace gametest {
namespace {

class PortalSpawnManagerTest : public SpawningFixture {
protected:
    PortalSpawnManagerTest() {
        manager = MakeManager<game::PortalSpawnManager>("Portals", StrategyType::Linear, {{-2, 3, 60}, {2, 3, 64}});
        manager->portals.push_back(MakeRecord<game::PortalData>(*Template("Portal")));
        manager->enemies.push_back(MakeRecord<game::EnemyData>(*Template("Imp")));
        manager->Owner().SetActive(true);
    }

    game::PortalSpawnManager* manager = nullptr;
};

TEST_F(PortalSpawnManagerTest, TheWaveCounterDecidesHowManySpawnSteps) {
    // The counts fit a counter that starts at 0, grows by the interval and allows a step until it
    // exceeds the duration. For {1, 0.2} the steps fall at 0, 0.2, 0.4, 0.6, 0.8 and 1, which
    // makes six. A duration of 0 still gives one step, a negative one none.
    struct Case {
        float duration;
        float spawnInterval;
        size_t steps;
    };
    // Ten additions of 0.1 in 32-bit floats come to slightly more than 1; 25 of 0.2 to just under 5.
    for (const Case c : {Case{5, 0.2f, 26}, Case{1, 0.2f, 6}, Case{1, 0.1f, 10}, Case{0, 1, 1}, Case{-1, 0.2f, 0}}) {
        // The same manager serves all the cases, so earlier spawns have to be forgotten before
        // each count.
        rec.Clear();
        manager->InitializeWaySpawn(c.duration, c.spawnInterval);
        // A negative duration waits as if it were 0. The extra 1.5 s lets the last step happen and
        // would expose a surplus one.
        Step(std::max(c.duration, 0.0f) + 1.5f);
        EXPECT_EQ(Spawned("Portal"), c.steps) << c.duration << " / " << c.spawnInterval;
        EXPECT_EQ(Spawned("Imp"), c.steps) << c.duration << " / " << c.spawnInterval;
    }
}

TEST_F(PortalSpawnManagerTest, TheFirstStepIsAtOnceAndTheRestOneIntervalApart) {
    manager->InitializeWaySpawn(1, 0.2f);
    EXPECT_EQ(Spawned("Imp"), 1u);
    // The checks fall at 0.17, 0.22 and 0.42 s, around the steps due at 0.2 and 0.4 s, which
    // leaves room for whole frames.
    Step(0.17f);
    EXPECT_EQ(Spawned("Imp"), 1u);
    Step(0.05f);
    EXPECT_EQ(Spawned("Imp"), 2u);
    Step(0.2f);
    EXPECT_EQ(Spawned("Imp"), 3u);
}

TEST_F(PortalSpawnManagerTest, APortalOpensOnTheGroundForASecondAndTheMonsterStartsUnderIt) {
    manager->InitializeWaySpawn(0, 1);
    const std::vector<engine::SceneObject*> portals = ActiveCopies("Portal");
    const std::vector<engine::SceneObject*> monsters = ActiveCopies("Imp");
    ASSERT_EQ(portals.size(), 1u);
    ASSERT_EQ(monsters.size(), 1u);
    // The spawn point's height of 3 is not used: x and z come from the point, while the portal and
    // the monster each get a fixed height.
    EXPECT_EQ(portals[0]->Node().Position(), glm::vec3(-2, 0.05f, 60));
    EXPECT_EQ(portals[0]->Node().Rotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(monsters[0]->Node().Position(), glm::vec3(-2, -2.5f, 60));
    EXPECT_NEAR(Facing(*monsters[0]).z, -1, 1e-5f) << "towards the squad";

    Step(0.95f);
    EXPECT_TRUE(portals[0]->ActiveSelf());
    Step(0.1f);
    // The pointer can still be read here because a returned portal is switched off and kept, not
    // destroyed.
    EXPECT_FALSE(portals[0]->ActiveSelf()) << "back in its pool";
    EXPECT_TRUE(monsters[0]->ActiveSelf()) << "a monster leaves by itself";
}

TEST_F(PortalSpawnManagerTest, StepsGoThroughTheSpawnPointsAndWavesCarryOn) {
    // Each wave has one step, so the third is back at the first point only if a new wave does not
    // reset the strategy.
    manager->InitializeWaySpawn(0, 1);
    manager->InitializeWaySpawn(0, 1);
    manager->InitializeWaySpawn(0, 1);
    std::vector<float> xs;
    for (const engine::SceneObject* monster : ActiveCopies("Imp")) xs.push_back(monster->Node().Position().x);
    EXPECT_EQ(xs, (std::vector<float>{-2, 2, -2}));
}

TEST_F(PortalSpawnManagerTest, SpawnDoesNothing) {
    manager->Spawn();
    Step(0.5f);
    EXPECT_EQ(Spawned("Portal"), 0u);
    EXPECT_EQ(Spawned("Imp"), 0u);
}

TEST_F(PortalSpawnManagerTest, AWaveEndsWithItsManagersObject) {
    manager->InitializeWaySpawn(5, 0.2f);
    Step(0.5f);
    const size_t before = Spawned("Imp");
    manager->Owner().SetActive(false);
    // The wave had 4.5 s left, so this second would bring about five more monsters if it outlived
    // the object.
    Step(1);
    EXPECT_EQ(Spawned("Imp"), before);
}

TEST_F(PortalSpawnManagerTest, AManagerWithoutAStrategySpawnsNothing) {
    // The value 7 names no strategy. The records are taken from the working manager, so the
    // strategy is all that is lacking.
    auto* broken = MakeManager<game::PortalSpawnManager>("Broken", StrategyType(7), {{0, 0, 0}});
    broken->portals = manager->portals;
    broken->enemies = manager->enemies;
    broken->Owner().SetActive(true);
    broken->InitializeWaySpawn(0, 1);
    Step(0.1f);
    EXPECT_EQ(Spawned("Imp"), 0u);
}

}  // namespace
}  // namespace gametest
