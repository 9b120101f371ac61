/*
 * Checks the rocket rain that follows a completed battle: the hub's event starts it, rockets drop
 * at short intervals, and five seconds later the run is won. The fixture sets up the services, the
 * game manager and the hub first, then the rocket manager, and runs one frame so that it is
 * subscribed before a test completes the battle. Tests read the drops from the spawn records and
 * the win from the captured log. At the end of a run the manager switches itself off before the
 * win is declared.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformOptions.h"
#include "engine/reflect/Reflect.h"
#include "engine/storage/MemorySettingsStore.h"
#include "engine/storage/Settings.h"
#include "game/combat/GameEventManager.h"
#include "game/combat/MissileImpact.h"
#include "game/combat/MissileMover.h"
#include "game/enemies/RocketSpawnManager.h"
#include "game/flow/GameManager.h"
#include "tests/game/enemies/SpawningFixture.h"

namespace gametest {
namespace {

// Notes the run's state when its object is switched off.
class StateWhenSwitchedOff : public engine::Behaviour {
public:
    // Empty until the object is switched off, so a test can tell "not switched off" from any
    // state.
    std::optional<game::GameState> seen;

protected:
    // Reads the state at the very moment of switching off, which shows whether the win came before
    // or after it.
    void OnDisable() override { seen = game::GameManager::Instance()->ActiveState; }
};

// The rocket run in a world that can be won: saved data and the publisher bridge for the win,
// the run's manager and the battle hub.
class RocketSpawnManagerTest : public SpawningFixture {
protected:
    RocketSpawnManagerTest() {
        engine::Settings::Install(World(), std::make_unique<engine::MemorySettingsStore>());
        engine::Platform::Install(World(), engine::PlatformOptions{});
        // the rocket rain ends a run being played
        Make("GameManager")->AddComponent<game::GameManager>()->ActiveState = game::GameState::Playing;
        hub = Make("GameEventManager")->AddComponent<game::GameEventManager>();

        engine::SceneObject* rocket = Template("Rocket");
        auto* body = rocket->AddComponent<engine::PhysicsBody>();
        // Without gravity the push is the only thing that gives a rocket speed, so a test can work
        // out its velocity exactly.
        body->useGravity = false;
        body->mass = 2;
        rocket->AddComponent<game::Missile>();
        rocket->AddComponent<game::MissileMover>();
        rocket->AddComponent<game::MissileImpact>();

        manager = MakeManager<game::RocketSpawnManager>("Rockets", StrategyType::Linear, {{0, 20, 200}, {3, 20, 204}});
        manager->rocketsData.push_back(MakeRecord<game::RocketData>(*rocket));
        manager->hitsMask = engine::LayerMask::Layer(9);
        manager->Owner().SetActive(true);
        Frames(1);  // its Start subscribes it to the hub
        // Set-up may log and record too; clearing both lets the tests count from zero.
        Log().ClearCapture();
        rec.Clear();
    }
    void CompleteBattle() { hub->BattleEvent.EnemyBattleCompleted(); }
    // Counts log lines instead of reading the state, because a run won twice would leave the same
    // state but two lines. The cast is there because Log() is not const.
    size_t Wins() const { return const_cast<RocketSpawnManagerTest*>(this)->Log().Count("game state: Won"); }

    game::GameEventManager* hub = nullptr;
    game::RocketSpawnManager* manager = nullptr;
};

TEST_F(RocketSpawnManagerTest, TheFirstRocketFallsInTheCompletionCallAndTheRunIsWonFiveSecondsLater) {
    CompleteBattle();
    EXPECT_EQ(Spawned("Rocket"), 1u);
    // Steps of 4.9 s and then 0.2 s close in on the five-second end from both sides.
    Step(4.9f);
    EXPECT_EQ(Wins(), 0u);
    EXPECT_TRUE(manager->Owner().ActiveSelf());
    Step(0.2f);
    EXPECT_EQ(Wins(), 1u);
    EXPECT_FALSE(manager->Owner().ActiveSelf()) << "the manager switches itself off";
    // One rocket a frame after each 0.1 s countdown runs out: 6 or 7 frames of 1/60 s each.
    EXPECT_GE(Spawned("Rocket"), 5.0f / (7.0f / 60) - 1);
    // The upper bound is 50 drops at 6 frames apart plus the one in the completion call, so 51.
    // The lower one is 5 / 0.1167 - 1, about 41.9, so at least 42.
    EXPECT_LE(Spawned("Rocket"), 5.0f / (6.0f / 60) + 1);
    const size_t dropped = Spawned("Rocket");
    // Another second shows that neither the drops nor the win go on after the end.
    Step(1);
    EXPECT_EQ(Spawned("Rocket"), dropped);
    EXPECT_EQ(Wins(), 1u);
}

TEST_F(RocketSpawnManagerTest, TheManagerSwitchesOffBeforeTheRunIsWon) {
    // It sits on the manager's own object, so it is disabled together with it.
    auto* watcher = manager->Owner().AddComponent<StateWhenSwitchedOff>();
    CompleteBattle();
    Step(5.2f);
    ASSERT_TRUE(watcher->seen.has_value());
    EXPECT_EQ(*watcher->seen, game::GameState::Playing);
    EXPECT_EQ(Wins(), 1u);
}

TEST_F(RocketSpawnManagerTest, TheRunsCountdownTicksBeforeTheIntervalsSoARunOfOneIntervalDropsOneRocket) {
    // Equal lengths: both countdowns reach zero in the same frame, and the run's end comes first.
    manager->spawnCooldownTimer->Reset(0.25f);
    manager->spawnTimer->Reset(0.25f);
    CompleteBattle();
    Step(1);
    EXPECT_EQ(Wins(), 1u);
    // This is the rocket of the completion call. If the interval ticked first, a second one would
    // fall in the last frame.
    EXPECT_EQ(Spawned("Rocket"), 1u);
}

TEST_F(RocketSpawnManagerTest, ARocketIsPushedStraightDownAndArmedToKill) {
    CompleteBattle();
    const std::vector<engine::SceneObject*> rockets = ActiveCopies("Rocket");
    ASSERT_EQ(rockets.size(), 1u);
    EXPECT_EQ(rockets[0]->Node().Position(), glm::vec3(0, 20, 200));
    EXPECT_NEAR(Facing(*rockets[0]).z, -1, 1e-5f);
    const auto* impact = rockets[0]->GetComponent<game::MissileImpact>();
    // The mask set on the manager has to arrive on the rocket's impact, since the template itself
    // was given none.
    EXPECT_EQ(impact->hitsLayerMask, engine::LayerMask::Layer(9));
    EXPECT_EQ(impact->damageInfo.DMG, 10000);
    EXPECT_FALSE(impact->damageInfo.IsCrit);
    Step(0.03f);  // at least one physics step: the force acts for one step of 0.02 s
    const glm::vec3 velocity = rockets[0]->GetComponent<engine::PhysicsBody>()->velocity;
    // A force of 2000 for 0.02 s on a mass of 2 gives 2000 x 0.02 / 2 = 20 downwards. As the force
    // acts for one step only, a further physics step would not change the result.
    EXPECT_NEAR(velocity.y, -2000 * 0.02f / 2, 1e-3f);
    EXPECT_EQ(velocity.x, 0);
    EXPECT_EQ(velocity.z, 0);
}

TEST_F(RocketSpawnManagerTest, ASecondCompletionDuringTheRunDoesNotRestartIt) {
    CompleteBattle();
    Step(3);
    const size_t dropped = Spawned("Rocket");
    CompleteBattle();
    EXPECT_EQ(Spawned("Rocket"), dropped) << "no extra rocket";
    // Now 5.1 s after the first completion but only 2.1 s after the second, so a restarted run
    // would not be won yet.
    Step(2.1f);
    EXPECT_EQ(Wins(), 1u) << "won at 5 s from the first completion";
}

TEST_F(RocketSpawnManagerTest, NothingFallsBeforeTheBattleIsCompleted) {
    // Longer than a whole run, so one that started by itself would show up as a win as well as in
    // rockets.
    Step(6);
    EXPECT_EQ(Spawned("Rocket"), 0u);
    EXPECT_EQ(Wins(), 0u);
}

TEST_F(RocketSpawnManagerTest, ASwitchedOffManagerNoLongerListens) {
    manager->Owner().SetActive(false);
    CompleteBattle();
    EXPECT_EQ(Spawned("Rocket"), 0u);
    // Nothing else listens in this world, so zero shows that the manager took its subscription
    // back and does not merely ignore the event.
    EXPECT_EQ(hub->BattleEvent.EnemyBattleCompletedEvent.Count(), 0u);
}

}  // namespace
}  // namespace gametest
