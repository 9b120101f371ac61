// One soldier: the goal search and its turns, walks that take `speed` seconds whatever their
// length, death, the reset on reuse from the pool, and the animation requests.
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <utility>

#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "tests/game/squad/SquadFixture.h"

namespace gametest {
namespace {

using game::SoldierAgent;
using game::SoldierState;

class SoldierAgentTest : public SquadFixture {
protected:
    // Builds a leader only if the test has not made one, so a test with special ranks calls
    // MakeLeader first. The leader, and with it the squad, moves to `position`, and the new
    // soldier is the last in the army. Repeated calls add to the squad and do not replace anyone.
    SoldierAgent* MakeSoldier(const glm::vec3& position = glm::vec3(0)) {
        if (!manager) MakeLeader();
        leader->Node().SetPosition(position);
        manager->AddMultipleSoldiersToMilitary(1, true);
        return Soldier(manager->TroopCount() - 1);
    }
    // Heading in the ground plane.
    static glm::vec3 Facing(const SoldierAgent& soldier) {
        const glm::vec3 forward = soldier.Node().Forward();
        // Dropping the height leaves a vector that must not be zero, so this holds for any soldier
        // not looking straight up or down.
        return glm::normalize(glm::vec3(forward.x, 0, forward.z));
    }
    // `direction` has to be a unit vector in the ground plane, because its parts are compared
    // directly with a normalized heading.
    static void ExpectFacing(const SoldierAgent& soldier, const glm::vec3& direction) {
        const glm::vec3 facing = Facing(soldier);
        EXPECT_NEAR(facing.x, direction.x, 1e-3f);
        EXPECT_NEAR(facing.z, direction.z, 1e-3f);
    }
};

// In the first case both enemies are 5 away and in the second both are 6 away, and the one created
// first wins. A difference of 0.1, 7.9 against 8, is enough to turn the choice.
TEST_F(SoldierAgentTest, GoalIsTheNearestEnemyOriginAndTiesGoToTheEarlierEntry) {
    struct Case {
        const char* name;
        glm::vec3 first;
        glm::vec3 second;
        const char* goal;
    };
    for (const Case c : {Case{"tie", {5, 0, 0}, {-5, 0, 0}, "First"}, Case{"tie across", {0, 0, 6}, {6, 0, 0}, "First"},
                         Case{"second nearer", {8, 0, 0}, {0, 0, -7.9f}, "Second"},
                         Case{"out of range", {13, 0, 0}, {0, 0, 11}, "Second"}}) {
        SCOPED_TRACE(c.name);
        SoldierAgent* soldier = MakeSoldier();
        engine::SceneObject* first = MakeEnemy("First", c.first);
        engine::SceneObject* second = MakeEnemy("Second", c.second);
        soldier->CheckForGoals();
        ASSERT_TRUE(soldier->goal);
        EXPECT_EQ(soldier->goal->Name(), c.goal);
        // The health kept beside the goal must belong to that same goal, as a mismatch would have
        // the soldier watch the wrong enemy die.
        EXPECT_EQ(soldier->goalHealth.Get(), soldier->goal->GetComponent<game::HealthComponent>());
        engine::Destroy(*first);
        engine::Destroy(*second);
        // Lets both enemies disappear, so the next case's scan meets only its own pair.
        Frames(1);
    }
}

TEST_F(SoldierAgentTest, SearchTurnsTowardTheGoalAboutWorldUpOnly) {
    SoldierAgent* soldier = MakeSoldier();
    MakeEnemy("Enemy", {10, 4, 0});
    soldier->ReddyBattle();  // the first check and turn happen at once
    ASSERT_TRUE(soldier->goal);
    Step(0.15f);
    ExpectFacing(*soldier, {1, 0, 0});
    EXPECT_NEAR(soldier->Node().Forward().y, 0, 1e-4f) << "the goal's height is ignored";
}

// A turn from where the soldier faces to where it faces would only mark it and its gun moved;
// a turn of its own still running must still be overridden, or it would carry the soldier away.
TEST_F(SoldierAgentTest, ASoldierFacingItsGoalStartsNoTurnUnlessATurnOfItsOwnIsRunning) {
    SoldierAgent* soldier = MakeSoldier();
    Step(1.0f);  // joining the army: its walk and turn are over
    MakeEnemy("Enemy", {10, 0, 0});
    // Faces the goal before the search starts, so a tween found afterwards could only be a turn
    // that ReddyBattle began for no reason.
    soldier->Node().LookAt(soldier->GetPosition() + glm::vec3(1, 0, 0));
    soldier->ReddyBattle();
    EXPECT_FALSE(engine::Tween::IsTweening(soldier->Node()));
    ExpectFacing(*soldier, {1, 0, 0});

    soldier->SetDestination(soldier->GetPosition() + glm::vec3(0, 0, 1));  // turns toward +z
    soldier->ReddyBattle();  // still facing the goal, but the walk's turn is under way
    // After 0.17 s of the 0.6 s walk the out-quad ease has covered 1 - 0.717 squared, about 0.49
    // of the one unit. From there the goal 10 away lies about 3 degrees off +x, and its cosine of
    // 0.999 clears the 0.99 below.
    Step(0.17f);  // the turns are over; the next search pass is not yet due
    // toward the goal from where the walk has taken it, a few degrees off +x; not along +z
    EXPECT_GT(Facing(*soldier).x, 0.99f) << "the walk's turn was left to carry the soldier away";
}

TEST_F(SoldierAgentTest, AScanThatFindsNothingKeepsTheGoalAndTheSoldierKeepsFacingIt) {
    SoldierAgent* soldier = MakeSoldier();
    engine::SceneObject* enemy = MakeEnemy("Enemy", {-6, 0, 0});
    soldier->ReddyBattle();
    Step(0.1f);
    // Far out of the scan's reach, and 1 off the old line on purpose: the new heading has a z of
    // about 0.025, well over the tolerance of 0.001. A soldier that merely kept its old heading
    // would fail.
    enemy->Node().SetPosition({-40, 0, 1});
    Step(0.5f);  // a couple of further checks, all empty
    EXPECT_EQ(soldier->goal.Get(), enemy);
    ExpectFacing(*soldier, glm::normalize(glm::vec3(-40, 0, 1)));
}

// With health, the soldier first faces the living enemy and turns away once it is killed. Without
// a health component it turns to +z from the start, although it was set to face the enemy.
TEST_F(SoldierAgentTest, AGoalWithoutHealthLeftOrWithoutHealthAtAllMakesTheSoldierFacePlusZ) {
    for (const bool withHealth : {true, false}) {
        SCOPED_TRACE(withHealth ? "goal killed" : "goal without health");
        SoldierAgent* soldier = MakeSoldier();
        engine::SceneObject* enemy = MakeEnemy("Enemy", {7, 0, 0}, withHealth);
        soldier->Node().LookAt(soldier->GetPosition() + glm::vec3(1, 0, 0));
        soldier->ReddyBattle();
        if (withHealth) {
            Step(0.2f);
            ExpectFacing(*soldier, {1, 0, 0});
            enemy->GetComponent<game::HealthComponent>()->TakeDamage({game::kKillDamage, false});
        }
        Step(0.4f);
        EXPECT_EQ(soldier->goal.Get(), enemy) << "still the goal: the scan finds its collider";
        ExpectFacing(*soldier, {0, 0, 1});
        // The soldier stays in the army for the second pass, so its search is ended before its
        // goal is destroyed.
        soldier->StoppingBattle();
        engine::Destroy(*enemy);
        Frames(1);
    }
}

TEST_F(SoldierAgentTest, WalksLongAndShortBothTakeSpeedSecondsThenAttackAndSearch) {
    for (const float distance : {2.0f, 30.0f}) {
        SCOPED_TRACE("distance " + std::to_string(distance));
        SoldierAgent* soldier = MakeSoldier();
        const glm::vec3 from = soldier->GetPosition();
        const glm::vec3 target = from + glm::vec3(distance, 0, 0);
        soldier->SetDestination(target);
        EXPECT_EQ(soldier->soldierAnimatorComponent->ActiveStateName, SoldierState::Move);
        EXPECT_TRUE(soldier->battleRoutine.IsNull()) << "no search while walking";
        Frames(18);  // half of speed (0.6 s): the same share of any distance, out-quad eased
        // Half the time under out-quad easing gives 1 - 0.5 squared = 0.75 of the way, which is
        // 1.5 of 2 units or 22.5 of 30. Dividing by the distance lets one expected value serve
        // both walks.
        EXPECT_NEAR(glm::distance(soldier->GetPosition(), from) / distance, 0.75f, 1e-3f);
        Frames(17);  // one frame short of speed
        // At frame 35 of 36 the ease still lacks 1/36 squared, about 0.0008 of the way. That is
        // roughly 0.0015 of the short walk: tiny, but not yet an arrival.
        EXPECT_GT(glm::distance(soldier->GetPosition(), target), 0.0f);
        EXPECT_EQ(soldier->soldierAnimatorComponent->ActiveStateName, SoldierState::Move);
        ExpectFacing(*soldier, {1, 0, 0});
        Step(0.05f);
        EXPECT_NEAR(glm::distance(soldier->GetPosition(), target), 0, 1e-4f);
        EXPECT_EQ(soldier->soldierAnimatorComponent->ActiveStateName, SoldierState::Attack);
        EXPECT_FALSE(soldier->battleRoutine.IsNull());
        // Empties the army so that the second distance starts with a single soldier again.
        manager->RemoveAllSoldierFromMilitary();
    }
}

TEST_F(SoldierAgentTest, ASoldierThatDiedOnTheWayIgnoresTheArrival) {
    SoldierAgent* soldier = MakeSoldier();
    soldier->SetDestination({0, 0, 5});
    Step(0.3f);
    soldier->health->TakeDamage({game::kKillDamage, false});
    // 0.3 + 0.4 s is more than the 0.6 s walk, so the arrival does take place after the death. It
    // must not overwrite the death state with an attack or start a search.
    Step(0.4f);
    EXPECT_NEAR(soldier->GetPosition().z, 5, 1e-4f) << "the walk is not stopped";
    EXPECT_EQ(soldier->soldierAnimatorComponent->ActiveStateName, SoldierState::Death);
    EXPECT_TRUE(soldier->battleRoutine.IsNull());
}

TEST_F(SoldierAgentTest, DeathLeavesTheArmyStaysBehindAndReturnsToThePool) {
    SoldierAgent* soldier = MakeSoldier({0, 0, 3});
    soldier->ReddyBattle();
    // Most of the effects are checked with no frame in between: collider, search, army list and
    // parent all change within the killing blow.
    soldier->health->TakeDamage({game::kKillDamage, false});
    EXPECT_FALSE(soldier->IsAlive());
    EXPECT_FALSE(soldier->capsuleCollider->IsEnabled());
    EXPECT_TRUE(soldier->battleRoutine.IsNull());
    EXPECT_EQ(manager->TroopCount(), 0);
    EXPECT_EQ(soldier->Node().Parent(), nullptr);
    EXPECT_EQ(soldier->GetPosition(), glm::vec3(0, 0, 3));
    // Moves the object the squad hangs from. A soldier still attached to it would be carried along
    // to z = 20 or beyond.
    holder->Node().SetPosition({0, 0, 20});
    EXPECT_EQ(soldier->GetPosition(), glm::vec3(0, 0, 3)) << "it no longer follows the squad";
    // The return to the pool is delayed, so the body stays in view for a while before it is
    // switched off.
    Step(0.8f);
    EXPECT_FALSE(soldier->Owner().ActiveSelf());
}

// Covers both ways back into the pool, removal from the army and death. The pointer comparisons
// prove that the same object is handed out again, without which the restored values would only be
// those of a new soldier.
TEST_F(SoldierAgentTest, ReuseFromThePoolRestoresHealthLifeAndCollider) {
    ranks.clear();
    MakeRank(MakeSoldierTemplate("Sturdy", 250));
    MakeLeader(30, 0);
    SoldierAgent* soldier = MakeSoldier();
    // Takes 250 down to 150, so a health of 250 after reuse has to come from the reset.
    soldier->health->TakeDamage({100, false});
    manager->RemoveAllSoldierFromMilitary();
    SoldierAgent* again = MakeSoldier();
    ASSERT_EQ(again, soldier);
    EXPECT_EQ(again->health->health, 250);

    again->health->TakeDamage({game::kKillDamage, false});
    Step(0.8f);
    SoldierAgent* revived = MakeSoldier();
    ASSERT_EQ(revived, soldier);
    EXPECT_TRUE(revived->IsAlive());
    EXPECT_EQ(revived->health->health, 250);
    EXPECT_TRUE(revived->capsuleCollider->IsEnabled());
    EXPECT_EQ(revived->Node().Parent(), &holder->Node());
    EXPECT_EQ(revived->Node().LocalRotation(), glm::quat(1, 0, 0, 0));
    revived->health->TakeDamage({game::kKillDamage, false});
    EXPECT_FALSE(revived->IsAlive()) << "and it can die again";
}

TEST_F(SoldierAgentTest, RefreshEndsRunningTweensAtTheirEndWithoutTheirCallbacks) {
    SoldierAgent* soldier = MakeSoldier();
    Step(0.6f);  // the spiral has settled
    soldier->SetDestination({0, 0, 8});
    Step(0.1f);
    soldier->Refresh();
    EXPECT_FALSE(engine::Tween::IsTweening(soldier->Node()));
    // Only 0.1 s of the walk has run, about 0.31 of the way or 2.4 of 8 units, so standing at 8
    // shows that Refresh jumps tweens to their end and does not stop them halfway.
    EXPECT_NEAR(soldier->GetPosition().z, 8, 1e-4f);
    EXPECT_EQ(soldier->Node().LocalRotation(), glm::quat(1, 0, 0, 0));
    // The arrival callback would have set Attack and started a search, so Move together with no
    // routine shows that it was skipped.
    EXPECT_EQ(soldier->soldierAnimatorComponent->ActiveStateName, SoldierState::Move) << "no arrival";
    EXPECT_TRUE(soldier->battleRoutine.IsNull());
}

TEST_F(SoldierAgentTest, AnimationRequestsCrossFadeOnlyWhileTheSoldierIsActive) {
    // Clips of different lengths, so that the blend shows which one it is measured on.
    soldierStates->states = engine::AnimatorStateList();
    for (const auto& [name, length] : {std::pair{"Idle", 0.5f}, {"Move", 0.5f}, {"Attack", 0.5f}, {"Death", 0.5f},
                                       {"Dance", 1.5f}})
        soldierStates->states.Add(engine::AnimatorState{name, length, true});
    SoldierAgent* soldier = MakeSoldier();
    game::SoldierAnimatorComponent& animation = *soldier->soldierAnimatorComponent;
    engine::Animator& animator = *animation.animator;
    soldier->RequestStateChange(SoldierState::Dance);
    EXPECT_EQ(animation.ActiveStateName, SoldierState::Dance);
    EXPECT_EQ(animator.CurrentStateName(), "Dance");
    // A tenth of Dance is 0.15 s, while a tenth of the Idle clip being left would be 0.05 s.
    EXPECT_NEAR(animator.BlendDuration(), 0.1f * 1.5f, 1e-6f) << "a tenth of the state being entered";

    soldier->Owner().SetActive(false);
    soldier->RequestStateChange(SoldierState::Attack);
    // A request made while the object is switched off is dropped, not kept for later, so the
    // recorded state is still Dance.
    EXPECT_EQ(animation.ActiveStateName, SoldierState::Dance);

    soldier->Owner().SetActive(true);
    Step(0.2f);
    // 9 lies outside the enum. The request is still recorded as the active state, but no clip
    // matches it, so the recorded state and the animator's state can differ.
    soldier->RequestStateChange(static_cast<SoldierState>(9));
    EXPECT_EQ(animation.ActiveStateName, static_cast<SoldierState>(9));
    EXPECT_EQ(animator.CurrentStateName(), "Idle") << "an unknown state plays nothing";
}

}  // namespace
}  // namespace gametest
