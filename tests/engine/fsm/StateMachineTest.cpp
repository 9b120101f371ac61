// The state machine: building and start state, the order of a tick, requested changes and exit
// time, forced and nested changes, state timers, two-way and trigger transitions, errors.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/fsm/StateMachine.h"
#include "tests/engine/fsm/ProbeState.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using namespace fsmtest;

namespace {

// Drives one machine by a clock that tests set by hand. States write into log, so tests check the
// exact order of enter, logic, exit and exit request calls. As log is declared before the machine,
// it outlives the states that refer to it.
class StateMachineTest : public enginetest::EngineFixture {
protected:
    // Each key may be added once per machine: a taken key makes AddState return null, and the
    // result is dereferenced below. The defaults give a state that leaves as soon as it is asked.
    ProbeState& Add(Mob key, bool needsExitTime = false, float exitTime = 0.1f) {
        auto* state = machine.AddState(key, std::make_unique<ProbeState>(log, needsExitTime, exitTime));
        EXPECT_NE(state, nullptr);
        return static_cast<ProbeState&>(*state);
    }
    // Runs the machine and hands back what it recorded.
    Entries Tick() {
        log.clear();
        machine.OnLogic();
        return log;
    }
    // Clears the log first, so the returned copy holds just what this request caused, including
    // any nested changes.
    Entries Request(Mob to, bool force = false) {
        log.clear();
        machine.RequestStateChange(to, force);
        return log;
    }
    // Returns a count instead of yes or no, so a test can show that a mistake was reported once
    // and not repeated.
    size_t ErrorsContaining(const std::string& text) {
        size_t count = 0;
        for (const LogLine& line : Log().Captured())
            if (line.level == LogLevel::Error && line.text.find(text) != std::string::npos) ++count;
        return count;
    }

    double now = 0;
    Entries log;
    StateMachine<Mob, Signal> machine{"Probe", [this] { return now; }};
};

// ---- building: the first state added is the start state; Init enters it ----

TEST_F(StateMachineTest, FirstStateAddedIsTheStartStateAndInitEntersIt) {
    struct Case {
        std::vector<Mob> order;
        Mob start;
    };
    // The second order puts Idle ahead of Appear, whose key is 0, to show that the order of adding
    // decides and not the key's value.
    for (const Case& c : {Case{{Mob::Appear, Mob::Idle, Mob::Chase}, Mob::Appear},
                          Case{{Mob::Idle, Mob::Chase, Mob::Appear}, Mob::Idle}}) {
        // Declared before the machine, as its states hold a reference to this list.
        Entries entries;
        StateMachine<Mob, Signal> built("Order", [this] { return now; });
        for (Mob key : c.order) built.AddState(key, std::make_unique<ProbeState>(entries, false, 0));
        EXPECT_FALSE(built.HasStarted());
        EXPECT_EQ(built.ActiveStateName(), std::nullopt);
        EXPECT_TRUE(entries.empty()) << "adding states must not enter them";

        built.Init();
        EXPECT_EQ(built.ActiveStateName(), c.start);
        EXPECT_EQ(entries, Entries{std::string(NameOf(c.start)) + ".Enter"});
        EXPECT_EQ(built.StateCount(), 3u);
    }
}

TEST_F(StateMachineTest, InitAgainLeavesTheActiveStateAndEntersTheStartState) {
    Add(Mob::Idle);
    Add(Mob::Chase);
    machine.Init();
    // Moves away from the start state, so that the second Init has a different state to leave.
    Request(Mob::Chase);
    log.clear();
    machine.Init();
    EXPECT_EQ(log, (Entries{"Chase.Exit", "Idle.Enter"}));
    EXPECT_EQ(machine.ActiveStateName(), Mob::Idle);
}

TEST_F(StateMachineTest, BuildingMistakesAreReportedNotFatal) {
    // Initialising without states reports an error and does not start the machine; the Init
    // further down still works once a state exists.
    machine.Init();
    EXPECT_EQ(ErrorsContaining("StateMachine 'Probe': Init() with no states"), 1u);

    // ticks and requests before Init do nothing and are reported once, not every frame
    Add(Mob::Idle);
    machine.OnLogic();
    machine.OnLogic();
    machine.RequestStateChange(Mob::Idle);
    EXPECT_TRUE(log.empty());
    // Two ticks and one request share this single report.
    EXPECT_EQ(ErrorsContaining("before Init()"), 1u);

    // a second state under a key keeps the first
    Entries other;
    // The rejected probe gets its own list, so it would show up there if the machine ever entered
    // it.
    EXPECT_EQ(machine.AddState(Mob::Idle, std::make_unique<ProbeState>(other, false, 0)), nullptr);
    EXPECT_EQ(ErrorsContaining("already registered under key 1"), 1u);
    machine.Init();
    EXPECT_EQ(log, Entries{"Idle.Enter"});
    EXPECT_TRUE(other.empty());
}

// ---- a tick tests the transitions leaving the active state, then runs the logic ----

TEST_F(StateMachineTest, TickTakesTheFirstHoldingTransitionFromTheActiveStateThenRunsTheNewStatesLogic) {
    Add(Mob::Idle);
    Add(Mob::Chase);
    Add(Mob::Attack);
    Add(Mob::Death);
    std::vector<std::string> tested;
    // Builds a condition that records its name when asked and gives a fixed answer. The inner
    // lambda copies name and result, since these parameters are gone once the outer call returns,
    // and refers to the list in the test body.
    auto condition = [&](const char* name, bool result) {
        return [&tested, name, result] {
            tested.push_back(name);
            return result;
        };
    };
    machine.AddTransition(Mob::Chase, Mob::Death, condition("chase->death", true));  // not from Idle
    machine.AddTransition(Mob::Idle, Mob::Chase, condition("idle->chase", false));
    machine.AddTransition(Mob::Idle, Mob::Attack, condition("idle->attack", true));
    machine.AddTransition(Mob::Idle, Mob::Death, condition("idle->death", true));  // later: not taken
    machine.Init();

    EXPECT_EQ(Tick(), (Entries{"Idle.Exit", "Attack.Enter", "Attack.Logic"}));
    // Testing stops at the first condition that holds, so idle->death is not asked, nor is the one
    // that leaves Chase.
    EXPECT_EQ(tested, (std::vector<std::string>{"idle->chase", "idle->attack"}));
    EXPECT_EQ(machine.ActiveStateName(), Mob::Attack);

    // nothing leaves Attack: only its logic runs
    tested.clear();
    EXPECT_EQ(Tick(), Entries{"Attack.Logic"});
    EXPECT_TRUE(tested.empty());
}

TEST_F(StateMachineTest, TransitionWithoutConditionAlwaysHolds) {
    Add(Mob::Death);
    Add(Mob::Appear);
    Add(Mob::Idle);
    machine.AddTransition(Mob::Death, Mob::Appear);
    // An empty condition counts as true, and the reverse fires on false, so Idle is not left
    // again.
    machine.AddTwoWayTransition(Mob::Appear, Mob::Idle, {});  // its reverse never holds
    machine.Init();
    EXPECT_EQ(Tick(), (Entries{"Death.Exit", "Appear.Enter", "Appear.Logic"}));
    EXPECT_EQ(Tick(), (Entries{"Appear.Exit", "Idle.Enter", "Idle.Logic"}));
    EXPECT_EQ(Tick(), Entries{"Idle.Logic"});
}

// ---- requested changes and exit time ----

TEST_F(StateMachineTest, RequestWithoutExitTimeChangesAtOnceExitBeforeEntry) {
    Add(Mob::Idle);
    Add(Mob::Chase);
    machine.Init();
    // No ExitRequest is recorded: a state that needs no exit time is left without being asked.
    EXPECT_EQ(Request(Mob::Chase), (Entries{"Idle.Exit", "Chase.Enter"}));
    EXPECT_EQ(machine.ActiveStateName(), Mob::Chase);
    EXPECT_EQ(machine.PendingStateName(), std::nullopt);
    // a change to the active state leaves and re-enters it
    EXPECT_EQ(Request(Mob::Chase), (Entries{"Chase.Exit", "Chase.Enter"}));
}

TEST_F(StateMachineTest, RequestFromExitTimeStateWaitsAndALaterRequestReplacesTheTarget) {
    Add(Mob::Attack, true, 1.0f);
    Add(Mob::Chase);
    Add(Mob::Idle);
    machine.Init();

    now = 0.2;
    // Attack was entered at 0, so just 0.2 s of its 1 s have passed. The probe notes the request
    // and stays, while the machine remembers Chase.
    EXPECT_EQ(Request(Mob::Chase), Entries{"Attack.ExitRequest"});
    EXPECT_EQ(machine.ActiveStateName(), Mob::Attack);
    EXPECT_EQ(machine.PendingStateName(), Mob::Chase);

    now = 0.6;
    EXPECT_EQ(Tick(), Entries{"Attack.Logic"});
    EXPECT_EQ(Request(Mob::Idle), Entries{"Attack.ExitRequest"});
    EXPECT_EQ(machine.PendingStateName(), Mob::Idle);

    now = 0.999;
    EXPECT_EQ(Tick(), Entries{"Attack.Logic"});
    // the exit time is reached exactly: the remembered (latest) target is entered
    now = 1.0;
    // The probe records its logic before it reports that it can exit, so Logic comes ahead of
    // Exit. Idle is entered from within that logic call and does not run its own logic in this
    // tick.
    EXPECT_EQ(Tick(), (Entries{"Attack.Logic", "Attack.Exit", "Idle.Enter"}));
    EXPECT_EQ(machine.ActiveStateName(), Mob::Idle);
    EXPECT_EQ(machine.PendingStateName(), std::nullopt);
}

TEST_F(StateMachineTest, ExitTimeStateThatSaysItCanExitLeavesAtOnce) {
    ProbeState& attack = Add(Mob::Attack, true, 1.0f);
    Add(Mob::Chase);
    attack.canExit = [] { return true; };
    machine.Init();
    // The probe answers the exit request by calling StateCanExit straight away, so the change is
    // complete before the request returns, with no tick and no time passed.
    EXPECT_EQ(Request(Mob::Chase), (Entries{"Attack.ExitRequest", "Attack.Exit", "Chase.Enter"}));
}

TEST_F(StateMachineTest, CanExitWithNothingRequestedDoesNothing) {
    Add(Mob::Attack, true, 1.0f);
    Add(Mob::Chase);
    machine.Init();
    log.clear();
    // Leave to exit takes effect just when a target is remembered; without one Attack stays
    // active.
    machine.StateCanExit();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(machine.ActiveStateName(), Mob::Attack);
}

// ---- forced changes ----

TEST_F(StateMachineTest, ForcedChangeBypassesExitTimeAndDropsTheRememberedTarget) {
    Add(Mob::Attack, true, 1.0f);
    Add(Mob::Chase);
    Add(Mob::Death);
    machine.Init();
    now = 0.1;
    Request(Mob::Chase);
    ASSERT_EQ(machine.PendingStateName(), Mob::Chase);

    // A forced change does not ask the state, hence no ExitRequest in the record.
    EXPECT_EQ(Request(Mob::Death, true), (Entries{"Attack.Exit", "Death.Enter"}));
    EXPECT_EQ(machine.PendingStateName(), std::nullopt);
    now = 5;
    // If Chase were still remembered after the forced change, it could surface in this later tick.
    EXPECT_EQ(Tick(), Entries{"Death.Logic"});
    EXPECT_EQ(machine.ActiveStateName(), Mob::Death);
}

// The machine has to cope with being called again from inside an entry. The nested change finishes
// first, and when control returns to the outer change it must not make Attack active again.
TEST_F(StateMachineTest, ForcedChangeNestedInAnEntryCompletesBeforeThatEntryReturns) {
    Add(Mob::Idle);
    ProbeState& attack = Add(Mob::Attack, true, 1.0f);
    Add(Mob::Death);
    bool attackAllowed = true;
    machine.AddTransition(Mob::Idle, Mob::Attack, [&] { return attackAllowed; });
    // Holds without a condition, so it would take the machine to Idle if a tick tested Attack's
    // transitions.
    machine.AddTransition(Mob::Attack, Mob::Idle);  // must not be tested once Death is active
    attack.onEnter = [&] {
        log.push_back("attack action begins");
        machine.RequestStateChange(Mob::Death, true);
        log.push_back("attack action ends in " + std::string(NameOf(*machine.ActiveStateName())));
    };
    machine.Init();

    // the state active after the transitions is Death, so its logic runs in this tick
    EXPECT_EQ(Tick(), (Entries{"Idle.Exit", "Attack.Enter", "attack action begins", "Attack.Exit", "Death.Enter",
                               "attack action ends in Death", "Death.Logic"}));
    EXPECT_EQ(machine.ActiveStateName(), Mob::Death);
    EXPECT_TRUE(machine.GetState(Mob::Death)->IsActive());
    EXPECT_FALSE(attack.IsActive());
    EXPECT_EQ(Tick(), Entries{"Death.Logic"});
}

TEST_F(StateMachineTest, ChangeNestedInTheStartStatesEntryLeavesTheMachineInTheNestedState) {
    ProbeState& appear = Add(Mob::Appear, true, 0.5f);
    Add(Mob::Idle);
    // Forced, because Appear needs 0.5 s before an ordinary request would let it go. Init must
    // keep the nested state when the entry returns.
    appear.onEnter = [&] { machine.RequestStateChange(Mob::Idle, true); };
    machine.Init();
    EXPECT_EQ(log, (Entries{"Appear.Enter", "Appear.Exit", "Idle.Enter"}));
    EXPECT_EQ(machine.ActiveStateName(), Mob::Idle);
    EXPECT_EQ(Tick(), Entries{"Idle.Logic"});
}

TEST_F(StateMachineTest, RequestFromAnExitActionIsRefused) {
    // Records nothing itself, which is why the request below shows no exit entry. The hook is
    // called without a check, so it must be set before the state is left.
    struct Leaving : State<Mob, Signal> {
        std::function<void()> onExit;
        void OnExit() override { onExit(); }
    };
    auto leaving = std::make_unique<Leaving>();
    leaving->onExit = [this] { machine.RequestStateChange(Mob::Death, true); };
    machine.AddState(Mob::Idle, std::move(leaving));
    Add(Mob::Chase);
    Add(Mob::Death);
    machine.Init();
    // Even a forced request is refused during an exit; the change already under way goes on to
    // Chase.
    EXPECT_EQ(Request(Mob::Chase), Entries{"Chase.Enter"});
    EXPECT_EQ(machine.ActiveStateName(), Mob::Chase);
    EXPECT_EQ(ErrorsContaining("requested from the exit action of 1; it is ignored"), 1u);
}

// ---- the timer of each state ----

TEST_F(StateMachineTest, EachStateTimesTheSecondsSinceItWasLastEntered) {
    ProbeState& idle = Add(Mob::Idle);
    ProbeState& chase = Add(Mob::Chase);
    // A state that has not been entered yet reads zero.
    EXPECT_FLOAT_EQ(idle.ElapsedTime(), 0.0f);
    now = 1;
    machine.Init();
    now = 3.5;  // no ticks in between: the timer follows the clock, not the ticks
    // Entered at 1 and read at 3.5, which gives 2.5.
    EXPECT_FLOAT_EQ(idle.ElapsedTime(), 2.5f);

    Request(Mob::Chase);
    now = 4;
    EXPECT_FLOAT_EQ(chase.ElapsedTime(), 0.5f);
    // Entering Idle again restarts its timer, so at 4.25 it reads 0.25 and not the time since its
    // first entry at 1.
    Request(Mob::Idle);
    EXPECT_FLOAT_EQ(idle.ElapsedTime(), 0.0f);
    now = 4.25;
    EXPECT_FLOAT_EQ(idle.ElapsedTime(), 0.25f);
}

TEST_F(StateMachineTest, DefaultClockIsTheEnginesGameTime) {
    StateMachine<Mob> timed("Timed");
    auto* idle = timed.AddState(Mob::Idle, std::make_unique<State<Mob>>());
    // Lets game time pass before Init, so the timer has to count from the entry and not from the
    // start of the clock.
    Frames(3);
    timed.Init();
    Frames(30);  // 30 frames of 1/60 s
    EXPECT_NEAR(idle->ElapsedTime(), 0.5f, 1e-4f);
    Time::SetTimeScale(0.5f);
    // Sixty frames of 1/60 s at half speed add 0.5 s of game time to the 0.5 s before; at a scale
    // of zero the next sixty add nothing.
    Frames(60);
    EXPECT_NEAR(idle->ElapsedTime(), 1.0f, 1e-4f);
    Time::SetTimeScale(0);
    Frames(60);
    EXPECT_NEAR(idle->ElapsedTime(), 1.0f, 1e-4f);
}

// ---- two-way and trigger transitions, unknown targets ----

TEST_F(StateMachineTest, TwoWayTransitionFiresTheReverseWhileTheConditionIsFalse) {
    Add(Mob::Death);
    Add(Mob::Appear, true, 0.5f);
    bool alive = false;
    int tested = 0;
    machine.AddTwoWayTransition(Mob::Death, Mob::Appear, [&] {
        ++tested;
        return alive;
    });
    machine.Init();

    EXPECT_EQ(Tick(), Entries{"Death.Logic"});
    alive = true;
    EXPECT_EQ(Tick(), (Entries{"Death.Exit", "Appear.Enter", "Appear.Logic"}));
    // the reverse is a request like any other: Appear waits out its exit time
    alive = false;
    now = 0.3;
    EXPECT_EQ(Tick(), (Entries{"Appear.ExitRequest", "Appear.Logic"}));
    now = 0.5;
    // The condition is still false, so this tick repeats the request before the logic runs. Appear
    // was entered at 0 and has now reached 0.5 s, so the logic lets it out.
    EXPECT_EQ(Tick(), (Entries{"Appear.ExitRequest", "Appear.Logic", "Appear.Exit", "Death.Enter"}));
    EXPECT_EQ(tested, 4);  // one shared condition, tested once per tick
}

TEST_F(StateMachineTest, TriggerTransitionsFireOnlyOnTheirEventFromTheActiveState) {
    Add(Mob::Idle);
    Add(Mob::Chase);
    Add(Mob::Death);
    bool armoured = true;
    machine.AddTriggerTransition(Signal::Hit, Mob::Chase, Mob::Idle);  // not from Idle
    // Triggers from one state are tried in the order they were added. While armoured, this one
    // declines and the unconditional one below leads to Chase; with armour gone, this one comes
    // first and leads to Death.
    machine.AddTriggerTransition(Signal::Hit, Mob::Idle, Mob::Death, [&] { return !armoured; });
    machine.AddTriggerTransition(Signal::Hit, Mob::Idle, Mob::Chase);
    machine.Init();

    EXPECT_EQ(Tick(), Entries{"Idle.Logic"});  // ticks never fire triggers
    log.clear();
    machine.Trigger(Signal::Heal);
    EXPECT_TRUE(log.empty());
    machine.Trigger(Signal::Hit);
    EXPECT_EQ(log, (Entries{"Idle.Exit", "Chase.Enter"}));  // no logic runs on a trigger

    Request(Mob::Idle);
    armoured = false;
    log.clear();
    machine.Trigger(Signal::Hit);
    EXPECT_EQ(log, (Entries{"Idle.Exit", "Death.Enter"}));
}

TEST_F(StateMachineTest, ChangeToAKeyWithNoStateIsReportedAndIgnored) {
    Add(Mob::Idle);
    Add(Mob::Chase);
    // A transition to an unregistered key can be added; the error appears when a tick tries to
    // take it.
    machine.AddTransition(Mob::Idle, Mob::Wander);  // nothing is registered under Wander
    machine.Init();
    // The target is checked before Idle is left, so there is no exit or re-entry and Idle's logic
    // still runs.
    EXPECT_EQ(Tick(), Entries{"Idle.Logic"});
    EXPECT_EQ(machine.ActiveStateName(), Mob::Idle);
    EXPECT_EQ(
        ErrorsContaining("StateMachine 'Probe': no state is registered under key 2; the change from 1 is ignored"), 1u);
}

}  // namespace
