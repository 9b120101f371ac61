// The two machines the game builds on this library, with their conditions reduced to plain
// values: the monster (rise, wait, chase, strike once and die, rise again when reused) and the
// boss (idle, chase, attack with a 1 s exit time that re-asks every tick).
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/fsm/StateMachine.h"
#include "tests/engine/fsm/ProbeState.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using namespace fsmtest;

namespace {

// Holds one machine, its clock and two records. The states keep a reference to log and a pointer
// to animations, so both are declared before the machine and outlive it when members are destroyed
// in reverse order.
class MachineFixture : public enginetest::EngineFixture {
protected:
    // Registers a probe and returns it so that the caller can attach hooks. The first state added
    // becomes the start state, and each key may be used once per machine, since AddState returns
    // null for a taken key and the result is dereferenced here.
    ProbeState& Add(Mob key, bool needsExitTime, float exitTime, const char* animation) {
        auto* state = machine.AddState(key, std::make_unique<ProbeState>(log, needsExitTime, exitTime));
        auto& probe = static_cast<ProbeState&>(*state);
        probe.animation = animation;
        probe.animations = &animations;
        return probe;
    }
    // Dereferences an optional that is empty until the machine has started, so call it after Init.
    Mob Active() const { return *machine.ActiveStateName(); }
    // Sets the clock before the tick, so that conditions, state timers and entry actions in this
    // tick see the new time.
    void TickAt(double seconds) {
        now = seconds;
        machine.OnLogic();
    }

    double now = 0;
    Entries log;
    Entries animations;
    // The clock lambda reads now at each call; assigning now is enough to advance the state
    // timers.
    StateMachine<Mob, Signal> machine{"Creature", [this] { return now; }};
};

class MonsterFlowTest : public MachineFixture {
protected:
    MonsterFlowTest() {
        // Added first, so Init enters it. Its one registered way out is the reverse of the Death
        // transition below, which holds while the monster is dead.
        Add(Mob::Appear, true, 0.5f, "Idle").onEnter = [this] { ++rises; };
        Add(Mob::Idle, false, 0.1f, "Idle").onEnter = [this] { colliderOn = true; };
        ProbeState& chase = Add(Mob::Chase, false, 0.1f, "Move");
        chase.onEnter = [this] { ++targetChoices; };
        chase.onLogic = [this] { ++chaseSteps; };
        Add(Mob::Attack, true, 1.0f, "Attack").onEnter = [this] { Die(); };  // the strike kills its maker
        Add(Mob::Death, false, 0.1f, "Death");

        const float detectionRange = 10;
        // The range is a local of the constructor, so it is captured by copy; the fields are read
        // through this and show their values at the time of the tick. A distance of exactly 10
        // belongs to Chase here and in the reverse below, so the two do not flip back and forth.
        machine.AddTransition(Mob::Idle, Mob::Chase, [=, this] { return leaderDistance <= detectionRange && alive; });
        machine.AddTransition(Mob::Chase, Mob::Idle,
                              [=, this] { return leaderDistance > detectionRange || (!targetAlive && alive); });
        // Registered after Idle to Chase, so a monster with its leader in range goes to Chase
        // first even when it should attack.
        machine.AddTransition(Mob::Idle, Mob::Attack, [this] { return shouldAttack; });
        machine.AddTransition(Mob::Chase, Mob::Attack, [this] { return shouldAttack; });
        machine.AddTwoWayTransition(Mob::Death, Mob::Appear, [this] { return alive; });
    }
    // Clears alive before asking for Death, because Death leaves for Appear as soon as a tick
    // finds alive true. The change is forced so that the exit times of Appear and Attack do not
    // hold it up.
    void Die() {
        alive = false;
        colliderOn = false;
        machine.RequestStateChange(Mob::Death, true);
    }
    // Appear has no transition to Idle and needs exit time, so the end of the rise is a forced
    // change from outside.
    void RiseCompletes() { machine.RequestStateChange(Mob::Idle, true); }

    float leaderDistance = 15;
    bool alive = true;
    bool targetAlive = true;
    bool shouldAttack = false;
    bool colliderOn = false;
    int rises = 0;
    int targetChoices = 0;
    int chaseSteps = 0;
};

TEST_F(MonsterFlowTest, RisesThenWaitsUntilTheLeaderIsWithinRange) {
    machine.Init();
    EXPECT_EQ(Active(), Mob::Appear);
    EXPECT_EQ(rises, 1);
    // Runs well past Appear's 0.5 s exit time: the time alone does not end the state, as a change
    // must also be requested.
    for (double t = 0.1; t < 1.0; t += 0.1) TickAt(t);
    EXPECT_EQ(Active(), Mob::Appear) << "nothing leaves Appear while the monster lives";
    EXPECT_FALSE(colliderOn);

    RiseCompletes();
    EXPECT_EQ(Active(), Mob::Idle);
    EXPECT_TRUE(colliderOn);
    TickAt(1.1);
    TickAt(1.2);
    EXPECT_EQ(Active(), Mob::Idle) << "leader 15 away";

    leaderDistance = 10;  // "at most" the range
    TickAt(1.3);
    EXPECT_EQ(Active(), Mob::Chase);
    EXPECT_EQ(targetChoices, 1);
    EXPECT_EQ(chaseSteps, 1) << "the state entered by the tick runs its logic in that tick";
    // The first Idle is the animation of Appear, the second that of Idle itself.
    EXPECT_EQ(animations, (Entries{"Idle", "Idle", "Move"}));
}

TEST_F(MonsterFlowTest, StrikeKillsItBeforeTheAttackEntryReturns) {
    machine.Init();
    RiseCompletes();
    leaderDistance = 5;
    TickAt(0.1);
    ASSERT_EQ(Active(), Mob::Chase);
    animations.clear();

    shouldAttack = true;
    TickAt(0.2);
    EXPECT_EQ(Active(), Mob::Death);
    EXPECT_FALSE(alive);
    EXPECT_FALSE(colliderOn);
    // Death's animation is asked for inside the attack entry; Attack's own comes after it
    EXPECT_EQ(animations, (Entries{"Death", "Attack"}));
    EXPECT_EQ(machine.PendingStateName(), std::nullopt);

    // dead and not yet reused: nothing moves it
    shouldAttack = false;
    TickAt(0.3);
    EXPECT_EQ(Active(), Mob::Death);
}

TEST_F(MonsterFlowTest, ReusedMonsterRisesAgainOnItsFirstTick) {
    machine.Init();
    RiseCompletes();
    Die();
    ASSERT_EQ(Active(), Mob::Death);
    TickAt(0.5);
    EXPECT_EQ(Active(), Mob::Death);

    alive = true;  // taken from the pool again
    // Death needs no exit time, so the first tick that finds alive true changes the state at once.
    TickAt(0.6);
    EXPECT_EQ(Active(), Mob::Appear);
    EXPECT_EQ(rises, 2);
}

TEST_F(MonsterFlowTest, DeathDuringTheRiseDoesNotWaitForTheExitTime) {
    machine.Init();
    now = 0.2;  // Appear needs 0.5 s before a requested exit
    Die();
    EXPECT_EQ(Active(), Mob::Death);
    // Past the 0.5 s that Appear would have needed, to show that no change was left waiting.
    TickAt(0.6);
    EXPECT_EQ(Active(), Mob::Death);
}

TEST_F(MonsterFlowTest, TargetDeathSendsItToIdleAndTheNextTickChoosesAgain) {
    machine.Init();
    RiseCompletes();
    leaderDistance = 5;
    TickAt(0.1);
    ASSERT_EQ(Active(), Mob::Chase);

    targetAlive = false;
    // The leader is still within range, so it is the missing target that ends Chase. A tick takes
    // one transition, so Idle is not left again until the next one.
    TickAt(0.2);
    EXPECT_EQ(Active(), Mob::Idle);
    targetAlive = true;  // a new soldier is there to pick
    TickAt(0.3);
    EXPECT_EQ(Active(), Mob::Chase);
    EXPECT_EQ(targetChoices, 2);
}

class BossFlowTest : public MachineFixture {
protected:
    // Registration order matters: the condition for Chase is asked before the one for Attack when
    // leaving Idle. The two ways out of Attack are opposites, so with ordinary distances one of
    // them holds on each tick and renews the exit request.
    BossFlowTest() {
        Add(Mob::Idle, false, 0.1f, "Idle");
        Add(Mob::Chase, false, 0.1f, "Move");
        Add(Mob::Attack, true, 1.0f, "Attack").onEnter = [this] { attackEntries.push_back(now); };
        Add(Mob::Death, false, 0.1f, "Death");

        auto shouldAttack = [this] { return distance <= attackRange; };
        machine.AddTransition(Mob::Idle, Mob::Chase, [this] { return distance > stoppingDistance; });
        machine.AddTransition(Mob::Chase, Mob::Attack, shouldAttack);
        machine.AddTransition(Mob::Idle, Mob::Attack, shouldAttack);
        machine.AddTransition(Mob::Attack, Mob::Chase, [this] { return distance > stoppingDistance; });
        machine.AddTransition(Mob::Attack, Mob::Idle, [this] { return distance <= stoppingDistance; });
    }

    float distance = 4;
    float stoppingDistance = 0;
    float attackRange = 5;
    std::vector<double> attackEntries;
};

TEST_F(BossFlowTest, IdleToChaseIsTestedBeforeIdleToAttack) {
    machine.Init();
    EXPECT_EQ(Active(), Mob::Idle);
    TickAt(0.25);
    EXPECT_EQ(Active(), Mob::Chase) << "both leave Idle; the first registered wins";
    TickAt(0.5);
    EXPECT_EQ(Active(), Mob::Attack);
    EXPECT_EQ(attackEntries, std::vector<double>{0.5});
}

TEST_F(BossFlowTest, AttackAsksToLeaveEveryTickAndLeavesByTheDistanceOfTheFirstTickPastOneSecond) {
    struct Case {
        float stoppingDistance;
        float distanceAtExit;
        Mob after;
    };
    // The cases sit on either side of the stopping distance: equal to it gives Idle, anything
    // above gives Chase, even 0.01 over 0.
    for (const Case& c :
         {Case{0, 0.01f, Mob::Chase}, Case{0, 0, Mob::Idle}, Case{3, 3, Mob::Idle}, Case{3, 4, Mob::Chase}}) {
        SCOPED_TRACE(testing::Message() << "stopping " << c.stoppingDistance << ", distance " << c.distanceAtExit);
        stoppingDistance = c.stoppingDistance;
        now = 0;
        distance = 4;
        // From the second case on, this leaves the state the previous case ended in and starts
        // again from Idle.
        machine.Init();
        // Idle needs no exit time, so this request enters Attack immediately and its timer starts
        // at 0.
        machine.RequestStateChange(Mob::Attack);
        ASSERT_EQ(Active(), Mob::Attack);
        const double entered = now;

        // the remembered target follows the distance of each tick while the exit time runs
        for (double t : {0.25, 0.5, 0.75}) {
            distance = t == 0.5 ? c.stoppingDistance : c.stoppingDistance + 1;
            TickAt(entered + t);
            EXPECT_EQ(Active(), Mob::Attack);
            EXPECT_EQ(machine.PendingStateName(), t == 0.5 ? Mob::Idle : Mob::Chase);
        }
        distance = c.distanceAtExit;
        // The transition is tested before Attack's logic runs, so this tick's distance replaces
        // the remembered target before the probe lets the exit through.
        TickAt(entered + 1.0);
        EXPECT_EQ(Active(), c.after);
    }
}

TEST_F(BossFlowTest, EachStayInAttackLastsTheExitTimeThenChaseTakesOneTick) {
    distance = 4;
    stoppingDistance = 3;
    machine.Init();
    // Steps of 0.25 are exact in binary, so a tick lands precisely 1 s after each entry: in at
    // 0.5, out at 1.5, in again at 1.75.
    for (double t = 0.25; t <= 4.5; t += 0.25) TickAt(t);
    // Idle -> Chase at 0.25, Chase -> Attack at 0.5; each Attack is left at the first tick
    // 1 s after its entry (to Chase: 4 > 3), and Chase re-enters Attack on the tick after
    EXPECT_EQ(attackEntries, (std::vector<double>{0.5, 1.75, 3.0, 4.25}));
}

}  // namespace
