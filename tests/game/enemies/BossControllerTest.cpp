// The boss: its cadence against the leader, its moves along the track, its fall to the ground,
// the win on its death and its removal by the refresh. The run's state stays None unless a test
// says otherwise: the boss acts whatever it is.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflect/Reflect.h"
#include "game/combat/HealthComponent.h"
#include "game/core/EventDispatcher.h"
#include "game/enemies/BossController.h"
#include "game/flow/CameraManager.h"
#include "tests/game/flow/GameFlowFixture.h"

namespace gametest {
namespace {

using game::BossController;
using game::BossState;

// Builds one level with known boss figures, a leader with a health count, flat ground and a
// trigger volume. Tests then place a boss with MakeBoss and read the result from its fields, from
// the leader's damage event or from the captured log.
class BossTest : public GameFlowFixture {
protected:
    static constexpr int kGroundLayer = 13;
    static constexpr float kLevelHealth = 500;
    static constexpr float kLevelDamage = 3;
    static constexpr float kArmy = 30;

    BossTest() {
        World().Layers().SetName(kGroundLayer, "Ground");
        MakeRounds(1, 1, true);
        roundAssets[0]->levelsInRound[0].health = kLevelHealth;
        roundAssets[0]->levelsInRound[0].damage = kLevelDamage;
        MakeGameScene();
        army = leader->AddComponent<game::HealthComponent>();
        // At 3 damage a hit, 30 lasts for ten hits. The longest cadence case lands four, which
        // leaves 18, so the leader never dies in the middle of a test.
        army->health = army->maxHealth = kArmy;
        engine::SceneObject* ground = Make("Ground");
        ground->SetLayer(kGroundLayer);
        auto* floor = ground->AddComponent<engine::BoxCollider>();
        // Centre -0.5 with height 1 puts the upper face at exactly y = 0, the height at which the
        // tests expect a boss to stand. The box covers z from -200 to 200, beyond every boss
        // position used here.
        floor->SetCenter({0, -0.5f, 0});
        floor->SetSize({40, 1, 400});
        // A trigger above the ground where the boss stands: the ground test must not count it.
        engine::SceneObject* zone = Make("Zone");
        zone->SetLayer(kGroundLayer);
        auto* volume = zone->AddComponent<engine::BoxCollider>();
        volume->SetTrigger(true);
        // Fills y from 1 to 9, so a boss made at height 4 starts inside it. If the ground test
        // counted triggers, that boss would be grounded in mid-air and never fall.
        volume->SetCenter({0, 5, 0});
        volume->SetSize({40, 8, 400});
        Frames(1);
        manager->ActiveState = game::GameState::Playing;  // a boss battle is fought in a run being played
    }

    // The fields are set after AddComponent but before the caller runs a frame, so the first tick
    // already sees them. In these tests stoppingDistance acts as the idle range: 100 keeps a boss
    // 40 units away idle, 0 leaves it no idle range at all. The scene owns the boss, so the
    // returned pointer dangles once the object is destroyed.
    BossController* MakeBoss(const glm::vec3& position, float stoppingDistance, float timeBetweenAttacks = 1) {
        engine::SceneObject* object = Make("Boss");
        object->SetTag("BossEnemy");
        object->Node().SetPosition(position);
        object->AddComponent<game::HealthComponent>();
        auto* boss = object->AddComponent<BossController>();
        boss->stoppingDistance = stoppingDistance;
        boss->timeBetweenAttacks = timeBetweenAttacks;
        boss->groundLayers = engine::LayerMask::Layer(kGroundLayer);
        return boss;
    }

    // The boss's state lines, in order.
    std::vector<std::string> StateLines() {
        // Only exact matches count. The lines don't say which boss wrote them, so the order means
        // something only in a test with a single boss.
        std::vector<std::string> lines;
        for (const engine::LogLine& line : Log().Captured())
            if (line.text == "Idle" || line.text == "Chase" || line.text == "Attacking!" || line.text == "Death")
                lines.push_back(line.text);
        return lines;
    }
    size_t LogCount(const std::string& text) {
        size_t count = 0;
        // The comparison yields 0 or 1 for each line, and the sum is the number of lines that
        // equal the text in full.
        for (const engine::LogLine& line : Log().Captured()) count += line.text == text;
        return count;
    }

    game::HealthComponent* army = nullptr;
};

// A visit to Attack need not hit: when the timer outlasts a visit, the boss enters the state again
// without dealing damage, so hits can be lower than visits.
struct CadenceCase {
    float timeBetweenAttacks;
    int hits;
    int visits;  // entries into Attack
};
void PrintTo(const CadenceCase& c, std::ostream* out) { *out << "every " << c.timeBetweenAttacks << " s"; }

class BossCadenceTest : public BossTest, public ::testing::WithParamInterface<CadenceCase> {};

// Leader 4 units away, attack range 5, idle range 4: Idle goes straight to Attack. Each visit
// lasts its exit time (1 s), then Idle, then Attack again on the next tick.
TEST_P(BossCadenceTest, HitsTheLeaderOncePerVisitToAttackAndNeverWhileItsTimerRuns) {
    const CadenceCase& c = GetParam();
    BossController* boss = MakeBoss({0, 0, 4}, 4, c.timeBetweenAttacks);
    std::vector<int> hitFrames;
    std::vector<float> damages;
    int frame = 0;
    // The handler reads frame by reference, so it has to be the same variable the loop below
    // counts with; a counter declared inside the loop would leave every hit recorded at frame 0.
    army->OnTakingDamage().Subscribe(this, [&](float taken) {
        hitFrames.push_back(frame);
        damages.push_back(taken);
    });
    for (frame = 1; frame <= 200; ++frame) Frames(1);

    EXPECT_EQ(boss->atk, kLevelDamage);
    EXPECT_EQ(int(hitFrames.size()), c.hits);
    // With parentheses the vector holds c.hits copies of the damage; braces would make it a list
    // of two values.
    EXPECT_EQ(damages, std::vector<float>(size_t(c.hits), kLevelDamage));
    EXPECT_EQ(int(LogCount("Attacking!")), c.visits);
    ASSERT_FALSE(hitFrames.empty());
    EXPECT_EQ(hitFrames.front(), 1) << "the first tick goes straight to Attack";
    // Compares each hit with the one before, turning frames into seconds at 60 frames a second. It
    // starts at 1 because the first hit has no predecessor.
    for (size_t i = 1; i < hitFrames.size(); ++i)
        EXPECT_GE(float(hitFrames[i] - hitFrames[i - 1]) / 60, c.timeBetweenAttacks) << "hit " << i;
    const std::vector<std::string> lines = StateLines();
    // Stops the test here if there are too few lines, since begin() + 4 below would otherwise run
    // past the end.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4),
              (std::vector<std::string>{"Idle", "Attacking!", "Idle", "Attacking!"}));
}

// The 200 frames last 3.3 s and visits start about a second apart, near 0, 1, 2 and 3 s, which
// makes four. A 1 s timer has run out by each of them. A 2.5 s timer is still running at 1 and 2 s
// and has run out at 3 s, which leaves two hits. The names count in tenths, as in Every25Tenths,
// because a test name can't hold a decimal point.
INSTANTIATE_TEST_SUITE_P(TimeBetweenAttacks, BossCadenceTest,
                         ::testing::Values(CadenceCase{1, 4, 4}, CadenceCase{2.5f, 2, 4}),
                         [](const auto& info) { return "Every" + std::to_string(int(info.param.timeBetweenAttacks * 10)) + "Tenths"; });

TEST_F(BossTest, AttacksAtExactlyItsRangeAndGoesOnHittingAfterTheRunIsOver) {
    BossController* boss = MakeBoss({0, 0, 5}, 100);  // the leader at the origin, 5 units away
    ASSERT_EQ(boss->attackRange, 5);
    int hits = 0;
    army->OnTakingDamage().Subscribe(this, [&hits](float) { ++hits; });
    Frames(1);
    EXPECT_EQ(hits, 1) << "a distance equal to the attack range is in range";
    manager->ActiveState = game::GameState::Over;
    // With one hit already landed, 2.5 s has room for two more visits, near 1 s and 2 s, which
    // gives the three expected.
    Step(2.5f);
    EXPECT_GE(hits, 3) << "the boss's logic does not read the game's state";
}

TEST_F(BossTest, WithNoIdleRangeItChasesAtOnceAndLeavesAttackOnlyForTheChase) {
    BossController* boss = MakeBoss({0, 0, 4}, 0);
    // Long enough for the third attack, which begins just after 2 s, and too short for that visit
    // to end and add another Chase line.
    Step(2.2f);
    EXPECT_EQ(StateLines(),
              (std::vector<std::string>{"Idle", "Chase", "Attacking!", "Chase", "Attacking!", "Chase", "Attacking!"}));
    EXPECT_NE(boss->ActiveState(), BossState::Idle);
}

TEST_F(BossTest, ClosesInAlongTheTrackOnlyKeepingItsLaneAndHeight) {
    // The leader stands 3 units to the side, so a boss heading straight for it would drift in x
    // and fail the lane check.
    leader->Node().SetPosition({3, 0, 0});
    BossController* boss = MakeBoss({0, 0, 20}, 2);
    Frames(60);
    ASSERT_EQ(boss->ActiveState(), BossState::Chase);
    const glm::vec3 at = boss->Node().Position();
    EXPECT_EQ(at.x, 0) << "never across the track";
    EXPECT_EQ(at.y, 0);
    EXPECT_NEAR(at.z, 20 - 60 * 2.0f / 60, 1e-3f) << "2 units per second";
    EXPECT_TRUE(boss->isGrounded);
}

TEST_F(BossTest, FallsAcceleratingUntilTheGroundTestHoldsThenStaysPut) {
    BossController* boss = MakeBoss({0, 1, 40}, 100);  // the leader is within its idle range
    // Twelve frames bring the speed to -3 and the height only to about 0.7, so the boss is surely
    // still in the air.
    Frames(12);
    EXPECT_FALSE(boss->isGrounded);
    EXPECT_NEAR(boss->verticalVelocity, -15 * 12 / 60.0f, 1e-4f) << "gravity, per second, for 0.2 s";
    EXPECT_LT(boss->Node().Position().y, 1);
    Step(1);
    EXPECT_TRUE(boss->isGrounded);
    const float landed = boss->Node().Position().y;
    EXPECT_GT(landed, 0);
    EXPECT_LE(landed, 0.14f + 1e-5f) << "the test sphere reaches the ground from this height down";
    Step(1);
    // Exact equality is intended: the speed stays negative on the ground, yet it must not move a
    // grounded boss at all.
    EXPECT_EQ(boss->Node().Position().y, landed);
    EXPECT_FLOAT_EQ(boss->verticalVelocity, -2 + -15 / 60.0f) << "set to -2 on the ground, then one frame of gravity";
}

TEST_F(BossTest, ALandingFromAFallShakesTheViewOnceAndAStandingBossDoesNot) {
    engine::SceneObject* view = Make("InGameCamera");
    auto* camera = view->AddComponent<engine::VirtualCamera>();
    auto* noise = view->AddComponent<engine::CameraNoise>();
    Make("CameraManager")->AddComponent<game::CameraManager>()->inGameCamera = camera;
    MakeBoss({-4, 0, 40}, 100);
    Step(0.5f);
    EXPECT_EQ(noise->frequencyGain, 0) << "a boss made on the ground has not landed";

    BossController* falling = MakeBoss({4, 4, 40}, 100);
    // -1 means no shake seen yet. The loop ends in the first frame with a gain above zero, so the
    // checks below look at the landing frame itself. Falling 4 units at 15 units per second
    // squared takes about 0.7 s, well inside the 90 frames.
    float shakenAt = -1;
    for (int frame = 0; frame < 90 && shakenAt < 0; ++frame) {
        Frames(1);
        if (noise->frequencyGain > 0) shakenAt = float(engine::Time::Clock().GameTime());
    }
    ASSERT_GT(shakenAt, 0) << "the landing shook the view";
    EXPECT_TRUE(falling->isGrounded) << "in the frame it landed";
    EXPECT_EQ(noise->frequencyGain, falling->landingShakeStrength);
    Step(1);
    EXPECT_EQ(noise->frequencyGain, 0) << "one shake, stilled after its duration";
}

TEST_F(BossTest, ItsDeathWinsTheRunOnceAtOnceAndItIsGoneOneAndAHalfSecondsLater) {
    BossController* boss = MakeBoss({0, 0, 40}, 100);
    Frames(1);
    ASSERT_EQ(boss->health->MaxHealth(), kLevelHealth);
    ASSERT_EQ(boss->health->Health(), kLevelHealth);
    // Taken while the boss exists. The handle turns empty when the object is destroyed, whereas
    // the boss pointer would dangle and can't be used to ask.
    const engine::Ref<engine::SceneObject> object(&boss->Owner());

    // No frame runs between this call and the checks below, so the win, the state change and the
    // log line must all happen inside TakeDamage.
    boss->health->TakeDamage({game::kKillDamage, false});
    EXPECT_EQ(manager->ActiveState, game::GameState::Won);
    EXPECT_FALSE(boss->IsAlive());
    EXPECT_EQ(boss->ActiveState(), BossState::Death);
    EXPECT_EQ(StateLines().back(), "Death");
    // A second killing blow on a dead boss; the single "game state: Won" line counted below shows
    // that it is ignored.
    boss->health->TakeDamage({game::kKillDamage, false});
    // The two steps bracket the delay of 1.5 s: present at 1.4 s, gone at 1.6 s.
    Step(1.4f);
    EXPECT_EQ(LogCount("game state: Won"), 1u);
    EXPECT_TRUE(object) << "still there 1.4 s on";
    Step(0.2f);
    EXPECT_FALSE(object);
}

TEST_F(BossTest, TheRefreshRemovesItWithoutADeathOrAWin) {
    BossController* boss = MakeBoss({0, 0, 40}, 100);
    Frames(1);
    const engine::Ref<engine::SceneObject> object(&boss->Owner());
    game::EventDispatcher::Instance().PostEvent(game::EventID::RefreshEvent);
    // The removal is complete after this one frame, without the 1.5 s wait that follows a death.
    // boss must not be read after it.
    Frames(1);
    EXPECT_FALSE(object);
    EXPECT_NE(manager->ActiveState, game::GameState::Won);
    EXPECT_EQ(LogCount("Death"), 0u);
}

}  // namespace
}  // namespace gametest
