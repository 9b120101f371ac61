// The monster's machine tick by tick: the rise, idling out of range, the chase and its target,
// the attack against the army count, death and release, the left-behind rule, the refresh kill
// and a reused monster's second rise.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/reflect/Reflect.h"
#include "game/core/EventDispatcher.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace gametest {
namespace {

using game::EnemyController;
using game::EnemyState;

class EnemyControllerTest : public EnemyFixture {};

TEST_F(EnemyControllerTest, RisesWithItsBodyOffIdlesOutOfRangeAndChasesFromTenUnits) {
    MakeSquad(1);
    // Starts 2.5 units under the ground; the rise lifts it to y = 0 and leaves x and z alone.
    EnemyController* monster = SpawnMonster({0, -2.5f, 15});
    Frames(1);
    EXPECT_EQ(monster->ActiveState(), EnemyState::Appear);
    EXPECT_TRUE(monster->IsAlive());
    const engine::Animator* animator = monster->GetComponent<engine::Animator>();
    EXPECT_EQ(animator->CurrentStateName(), "Idle") << "the rise shows Idle";
    Step(0.5f);
    const float halfway = monster->Node().Position().y;
    EXPECT_GT(halfway, -2.5f);
    EXPECT_LT(halfway, 0.0f);
    EXPECT_FALSE(BodyEnabled(*monster)) << "nothing may find a rising monster";

    RiseUntilIdle(*monster);
    EXPECT_EQ(monster->Node().Position(), glm::vec3(0, 0, 15));
    EXPECT_TRUE(BodyEnabled(*monster));
    Step(1);
    EXPECT_EQ(monster->ActiveState(), EnemyState::Idle) << "the leader is 15 units away";

    // The monster stands at z = 15, so moving the leader to 4.9 and then to 5 tries both sides of
    // the limit: 10.1 units is out, exactly 10 is in.
    leader->Node().SetPosition({0, 0, 4.9f});
    Frames(1);
    EXPECT_EQ(monster->ActiveState(), EnemyState::Idle) << "10.1 units";
    leader->Node().SetPosition({0, 0, 5});
    Frames(1);
    EXPECT_EQ(monster->ActiveState(), EnemyState::Chase) << "exactly 10 units";
    EXPECT_EQ(animator->CurrentStateName(), "Move");
    EXPECT_FLOAT_EQ(animator->BlendDuration(), 0.1f * kIdleClip) << "a tenth of the clip being left";
    // Two distances are at work: the leader's decides whether to chase, but the goal is the
    // nearest soldier, here still at the origin while the leader stands at z = 5.
    EXPECT_EQ(monster->goal.Get(), &Soldier(0)->Owner());
    EXPECT_EQ(monster->goalHealth.Get(), Soldier(0)->health.Get());

    // At 2 units per second towards the soldier at the origin, at its own height: the tick that
    // entered the chase took the first step.
    Frames(30);
    // 31 steps of 2/60 make 1.033 units, so z is about 13.967.
    const glm::vec3 chased = monster->Node().Position();
    EXPECT_NEAR(chased.z, 15 - 31 * 2.0f / 60, 1e-4f);
    EXPECT_EQ(chased.x, 0);
    EXPECT_EQ(chased.y, 0);
    EXPECT_GT(glm::dot(monster->Node().Forward(), glm::vec3(0, 0, -1)), 0.9f) << "it turns to face its soldier";

    // The monster is now about 15 units from the leader. It gives up although its soldier hasn't
    // moved, because only the leader's distance keeps a chase going.
    leader->Node().SetPosition({0, 0, -1});
    Frames(1);
    EXPECT_EQ(monster->ActiveState(), EnemyState::Idle) << "the leader is out of range again";
}

TEST_F(EnemyControllerTest, AChaseThatLosesTheLeaderIdlesFirstThenAttacksASoldierInReach) {
    MakeSquad(1);
    const glm::vec3 soldier = Soldier(0)->GetPosition();
    EnemyController* monster = SpawnMonster(soldier + glm::vec3(0, 0, 5));
    RiseUntilIdle(*monster);
    Frames(1);
    ASSERT_EQ(monster->ActiveState(), EnemyState::Chase);
    // Beyond the detection range of the leader, within the attack range of its soldier.
    monster->Node().SetPosition(soldier + glm::vec3(0, 0, 0.5f));
    // The leader is now 20.5 units from the monster while its soldier is 0.5 away, so losing the
    // leader and reaching the soldier hold in the same tick. The test fixes which of them wins in
    // Chase.
    leader->Node().SetPosition(soldier + glm::vec3(0, 0, -20));
    int frame = 0, hitInFrame = 0;
    // hitInFrame stays 0 until a hit comes. frame is set by hand before each tick, so the handler
    // records the tick it ran in.
    Soldier(0)->health->OnTakingDamage().Subscribe(this, [&](float) { hitInFrame = frame; });
    frame = 1;
    Frames(1);
    EXPECT_EQ(monster->ActiveState(), EnemyState::Idle);
    frame = 2;
    Frames(1);
    EXPECT_EQ(hitInFrame, 2) << "the attack, from Idle on the next tick";
}

TEST_F(EnemyControllerTest, AChasingMonsterKeepsItsOwnHeight) {
    MakeSquad(1);
    EnemyController* monster = SpawnMonster(Soldier(0)->GetPosition() + glm::vec3(0, 0, 5));
    RiseUntilIdle(*monster);
    glm::vec3 raised = monster->Node().Position();
    // Lifted after the rise, since the rise itself would end at y = 0 again.
    raised.y = 0.7f;
    monster->Node().SetPosition(raised);
    // Twenty ticks at 2 units per second cover 0.67 units, just over the 0.5 asked for below.
    Frames(20);
    ASSERT_EQ(monster->ActiveState(), EnemyState::Chase);
    EXPECT_LT(monster->Node().Position().z, raised.z - 0.5f) << "it closed in";
    EXPECT_EQ(monster->Node().Position().y, 0.7f);
}

// The monster stands at (0, 0, 5), so a soldier 1 to the side is 5.099 units away and one 1.01 to
// the side is 5.101. That small gap has to decide the choice; at equal distance the lower index
// wins.
struct TargetCase {
    const char* name;
    glm::vec3 first;
    glm::vec3 second;
    int expected;  // index in the army
};

TEST_F(EnemyControllerTest, TakesTheNearestLivingSoldierAndTheEarlierOneOnATie) {
    const TargetCase cases[] = {
        {"tie", {-1, 0, 0}, {1, 0, 0}, 0},
        {"second nearer", {-1.01f, 0, 0}, {1, 0, 0}, 1},
        {"first nearer", {-1, 0, 0}, {1.01f, 0, 0}, 0},
    };
    MakeSquad(3);
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.name);
        Soldier(0)->Node().SetPosition(c.first);
        Soldier(1)->Node().SetPosition(c.second);
        // A third soldier, 11 units from the monster, who must never be chosen.
        Soldier(2)->Node().SetPosition({0, 0, -6});
        EnemyController* monster = SpawnMonster({0, 0, 5});
        RiseUntilIdle(*monster);
        Frames(1);
        ASSERT_EQ(monster->ActiveState(), EnemyState::Chase);
        EXPECT_EQ(monster->goal.Get(), &Soldier(c.expected)->Owner());
        monster->health->TakeDamage({game::kKillDamage, false});
        // A second outlasts the 0.75 s between death and release, so the next case starts without
        // this monster in play.
        Step(1);  // back to its pool
    }
}

TEST_F(EnemyControllerTest, WithNoSoldierItKeepsNoTargetAndSwingsBetweenIdleAndChase) {
    // An empty army with the leader still in range: Idle starts a chase because of the leader, and
    // the chase finds no soldier and falls back to Idle on the next tick, over and over.
    MakeSquad(0);
    EnemyController* monster = SpawnMonster({0, 0, 5});
    RiseUntilIdle(*monster);
    std::vector<EnemyState> states;
    for (int i = 0; i < 4; ++i) {
        Frames(1);
        states.push_back(monster->ActiveState());
        EXPECT_FALSE(monster->goal);
    }
    EXPECT_EQ(states, (std::vector<EnemyState>{EnemyState::Chase, EnemyState::Idle, EnemyState::Chase, EnemyState::Idle}));
}

struct AttackCase {
    int army;
    // Both damage events write into one list, so the order between soldier and leader is checked
    // along with the amounts.
    std::vector<std::string> hits;  // in order: who took how much
    int troopsAfter;
    float countAfter;
};
void PrintTo(const AttackCase& c, std::ostream* out) { *out << "army of " << c.army; }

class EnemyAttackTest : public EnemyFixture, public ::testing::WithParamInterface<AttackCase> {};

TEST_P(EnemyAttackTest, KillsTheSoldierOnlyFromAnArmyOfTwentyTakesOneOffTheCountAndDiesOfIt) {
    const AttackCase& c = GetParam();
    MakeSquad(c.army);
    // The leader's health is the army count. The attack reads that number, so the case means
    // nothing unless the two agree at the start.
    ASSERT_EQ(leaderNumber->Health(), float(c.army));
    // Spawned within reach of the soldier, yet the machine still spends one tick entering Chase
    // before it attacks. That tick is where the test picks up the target and subscribes.
    EnemyController* monster = SpawnMonster(Soldier(0)->GetPosition() + glm::vec3(0, 0, 0.4f));
    RiseUntilIdle(*monster);
    Frames(1);
    ASSERT_EQ(monster->ActiveState(), EnemyState::Chase);
    // Has to be fetched now: the attack ends in the monster's death, which clears its goal.
    game::HealthComponent* target = monster->goalHealth.Get();
    ASSERT_NE(target, nullptr);
    std::vector<std::string> hits;
    target->OnTakingDamage().Subscribe(this, [&hits](float taken) { hits.push_back("soldier:" + std::to_string(int(taken))); });
    leaderNumber->OnTakingDamage().Subscribe(this, [&hits](float taken) { hits.push_back("leader:" + std::to_string(int(taken))); });

    // The whole exchange happens in this single tick: the soldier's hit if any, the count's loss,
    // and the monster's own death.
    Frames(1);
    EXPECT_EQ(hits, c.hits);
    EXPECT_EQ(manager->TroopCount(), c.troopsAfter);
    EXPECT_EQ(leaderNumber->Health(), c.countAfter);
    EXPECT_FALSE(monster->IsAlive()) << "a monster is spent by its own attack";
    EXPECT_EQ(monster->ActiveState(), EnemyState::Death);
    EXPECT_FALSE(BodyEnabled(*monster));
    EXPECT_FALSE(monster->goal);
    EXPECT_EQ(monster->GetComponent<engine::Animator>()->CurrentStateName(), "Attack")
        << "the attack state asks for its animation after the death inside it";

    // 0.7 s and then 0.1 s more put the two checks on either side of the 0.75 s release.
    Step(0.7f);
    EXPECT_TRUE(monster->Owner().ActiveSelf());
    Step(0.1f);
    EXPECT_FALSE(monster->Owner().ActiveSelf()) << "back in its pool 0.75 s after death";
}

INSTANTIATE_TEST_SUITE_P(ArmyCount, EnemyAttackTest,
                         // Its target is spared above twenty, but the count's 1 takes the last
                         // soldier with it: the crowd never outnumbers the count.
                         ::testing::Values(AttackCase{21, {"leader:1"}, 20, 20},
                                           // The soldier's death rewrites the count to 19 before
                                           // the monster's 1 comes off it, and one more falls.
                                           AttackCase{20, {"soldier:100", "leader:1"}, 18, 18}),
                         [](const auto& info) { return "Army" + std::to_string(info.param.army); });

// behind is the distance along the track, and the monster is placed at z = -behind. dies is the
// state expected both after one tick and 1.5 s later.
struct LeftBehindCase {
    const char* name;
    game::GameState state;
    float behind;
    bool dies;
};
void PrintTo(const LeftBehindCase& c, std::ostream* out) { *out << c.name; }

class EnemyLeftBehindTest : public EnemyFixture, public ::testing::WithParamInterface<LeftBehindCase> {};

TEST_P(EnemyLeftBehindTest, DiesMoreThanTenUnitsBehindTheLeaderOnlyWhilePlaying) {
    const LeftBehindCase& c = GetParam();
    MakeSquad(1);
    gameManager->ActiveState = c.state;
    EnemyController* monster = SpawnMonster({3, 0, -c.behind});
    // One tick is enough, so the rule acts on a monster that is still rising and doesn't wait for
    // Idle.
    Frames(1);
    EXPECT_EQ(!monster->IsAlive(), c.dies);
    // The monster at 9.5 may start a chase in this time, but at 2 units per second it covers 3
    // units at most and can't reach the squad, so its own attack can't be what kills it.
    Step(1.5f);
    EXPECT_EQ(!monster->IsAlive(), c.dies) << "nothing else kills it";
}

INSTANTIATE_TEST_SUITE_P(Rule, EnemyLeftBehindTest,
                         ::testing::Values(LeftBehindCase{"Playing10_5", game::GameState::Playing, 10.5f, true},
                                           LeftBehindCase{"Playing9_5", game::GameState::Playing, 9.5f, false},
                                           LeftBehindCase{"Start10_5", game::GameState::Start, 10.5f, false},
                                           LeftBehindCase{"Won10_5", game::GameState::Won, 10.5f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyControllerTest, OutsidePlayTheMachineStandsStillAfterTheRise) {
    MakeSquad(1);
    gameManager->ActiveState = game::GameState::Over;
    EnemyController* monster = SpawnMonster({0, 0, 3});
    // The rise finishes although the run is over; what play gates is the choice of the next state.
    RiseUntilIdle(*monster);
    Step(1);
    EXPECT_EQ(monster->ActiveState(), EnemyState::Idle) << "the leader is within range, but the run is over";
    gameManager->ActiveState = game::GameState::Playing;
    Frames(1);
    EXPECT_EQ(monster->ActiveState(), EnemyState::Chase);
}

TEST_F(EnemyControllerTest, TheRefreshKillsEveryActiveLivingMonsterAndLeavesTheDeadAlone) {
    MakeSquad(1);
    // All three stand about 30 units from the leader, far outside the chase range, so nothing but
    // this test changes their states.
    EnemyController* living = SpawnMonster({3, 0, 30});
    EnemyController* dead = SpawnMonster({-3, 0, 30});
    EnemyController* pooled = SpawnMonster({0, 0, 30});
    RiseUntilIdle(*living);
    // The order makes the three kinds: this one is killed first and has a second to be released,
    // while dead is killed afterwards with no frame in between and is still active in its scene.
    pooled->health->TakeDamage({game::kKillDamage, false});
    Step(1);  // released: inactive in its pool
    ASSERT_FALSE(pooled->Owner().ActiveSelf());
    dead->health->TakeDamage({game::kKillDamage, false});
    living->health->SetMaxHealth(15000);  // more than an ordinary kill takes
    // Raising the maximum alone isn't relied on to fill the health; after the refill the monster
    // holds the full 15000.
    living->health->Refresh();
    std::vector<std::string> hits;
    for (EnemyController* monster : {living, dead, pooled})
        monster->health->OnTakingDamage().Subscribe(
            this, [&hits, monster, living, dead](float taken) {
                hits.push_back(std::string(monster == living ? "living" : monster == dead ? "dead" : "pooled") + ":" +
                               std::to_string(int(taken)));
            });

    // The checks follow without a frame, so the kill has to happen inside PostEvent. The damage
    // equals the monster's own maximum, and neither dead nor pooled may report a hit.
    game::EventDispatcher::Instance().PostEvent(game::EventID::RefreshEvent);

    EXPECT_EQ(hits, (std::vector<std::string>{"living:15000"}));
    EXPECT_FALSE(living->IsAlive());
    EXPECT_EQ(living->ActiveState(), EnemyState::Death);
    EXPECT_FALSE(BodyEnabled(*living));
}

TEST_F(EnemyControllerTest, AReusedMonsterRisesAgainFromItsNewSpotWithFullHealthAndItsBodyOff) {
    MakeSquad(1);
    EnemyController* monster = SpawnMonster({0, 0, 30});
    RiseUntilIdle(*monster);
    monster->health->TakeDamage({game::kKillDamage, false});
    Step(1);
    ASSERT_FALSE(monster->Owner().ActiveSelf());

    EnemyController* again = SpawnMonster({2, -2.5f, 25});
    // The pool returns the same object, so monster stays a valid pointer throughout and carries
    // whatever the first life left behind. The checks below list what must have been reset.
    ASSERT_EQ(again, monster) << "the pool hands the same monster out";
    EXPECT_TRUE(again->IsAlive());
    EXPECT_EQ(again->health->Health(), kMonsterHealth);
    EXPECT_FALSE(BodyEnabled(*again));
    // Alive and in Death at once is a normal condition between reuse and the first tick, so
    // ActiveState alone doesn't tell whether a monster is dead.
    EXPECT_EQ(again->ActiveState(), EnemyState::Death) << "its machine waits for the first tick";
    Frames(1);
    EXPECT_EQ(again->ActiveState(), EnemyState::Appear);
    EXPECT_FALSE(BodyEnabled(*again));
    RiseUntilIdle(*again);
    EXPECT_EQ(again->Node().Position(), glm::vec3(2, 0, 25));
    EXPECT_TRUE(BodyEnabled(*again));
}

TEST_F(EnemyControllerTest, AMonsterKilledWhileRisingStaysDownAndRisesAfreshWhenReused) {
    MakeSquad(1);
    EnemyController* monster = SpawnMonster({0, -2.5f, 30});
    // Stops partway through the rise, with the monster still below ground.
    Step(0.3f);
    monster->health->TakeDamage({game::kKillDamage, false});
    const glm::vec3 fallen = monster->Node().Position();
    // Shorter than the 0.75 s to release, so the corpse is still active while its position is
    // compared. The 0.3 s further down takes it past that limit.
    Step(0.6f);
    EXPECT_EQ(monster->Node().Position(), fallen) << "the rise stops with the death";
    EXPECT_EQ(monster->ActiveState(), EnemyState::Death) << "the rise's end forces nothing on the dead";
    EXPECT_FALSE(BodyEnabled(*monster));
    Step(0.3f);
    ASSERT_FALSE(monster->Owner().ActiveSelf());
    ASSERT_EQ(SpawnMonster({1, -2.5f, 28}), monster);
    // Well into the second life, the monster must still be rising. Anything carried over from the
    // interrupted first rise could end this one early or pull it to the old spot, which the final
    // position rules out.
    Step(0.5f);
    EXPECT_EQ(monster->ActiveState(), EnemyState::Appear);
    RiseUntilIdle(*monster);
    EXPECT_EQ(monster->Node().Position(), glm::vec3(1, 0, 28));
}

}  // namespace
}  // namespace gametest
