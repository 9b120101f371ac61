// The order of one frame, time and fixed steps, delayed calls and routines.
#include <algorithm>
#include <limits>
#include <numeric>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using Entries = std::vector<std::string>;

namespace {

class FrameLoopTest : public enginetest::EngineFixture {};

// Records each engine hook as "system.<phase>", so its entries can be compared in one list with
// those of behaviours, routines and calls.
class PhaseSystem : public EngineSystem {
public:
    explicit PhaseSystem(enginetest::Recorder& recorder) : _recorder(recorder) {}
    void OnFrameStart() override { _recorder.Add("system", "FrameStart"); }
    void OnFixedStep(float step) override {
        // The step length stays the same whatever frame time the test passes in.
        EXPECT_FLOAT_EQ(step, 0.02f);
        _recorder.Add("system", "FixedStep");
    }
    void OnUpdate(float, float) override { _recorder.Add("system", "Update"); }
    void OnEndOfFrame() override { _recorder.Add("system", "EndOfFrame"); }

private:
    // Held by reference: the recorder has to outlive the engine service.
    enginetest::Recorder& _recorder;
};

// Schedules one of everything on its first Update and records when each runs.
class Scheduling : public Behaviour {
public:
    // Must be set before the first frame, since the hooks use it without a check.
    enginetest::Recorder* recorder = nullptr;
    static void Reflect(TypeBuilder<Scheduling>&) {}

    // Passes through two kinds of wait, so each entry shows at which point of a frame that kind
    // resumes.
    Routine Frames() {
        recorder->Add("routine", "begin");
        co_await WaitForNextFrame{};
        recorder->Add("routine", "nextFrame");
        co_await WaitForPhysicsStep{};
        recorder->Add("routine", "physicsStep");
    }

protected:
    void Update() override {
        recorder->Add("behaviour", "Update");
        // Later frames record just the Update itself, which keeps the second and third frame's
        // lists free of new calls and routines.
        if (_scheduled) return;
        _scheduled = true;
        // The call is scheduled before the routine starts, yet is recorded after it: StartRoutine
        // runs the body at once up to its first wait, while a call with delay 0 still waits for
        // its turn after the updates.
        Invoke("Call", 0, [this] { recorder->Add("invoke", "Call"); });
        StartRoutine(Frames());
    }
    void FixedUpdate() override { recorder->Add("behaviour", "FixedUpdate"); }

private:
    bool _scheduled = false;
};

TEST_F(FrameLoopTest, PhasesRunInTheirFixedOrder) {
    engine::EmplaceCurrentService<PhaseSystem>(rec);
    auto* scheduling = Make("S")->AddComponent<Scheduling>();
    scheduling->recorder = &rec;
    World().MainQueue().Post([this] { rec.Add("queue", "work"); });
    // The frame is as long as one fixed step, so each phase shows up exactly once.
    World().RunFrame(0.02f);
    // a call due now runs after the updates of the same frame; routines run to their first wait
    EXPECT_EQ(rec.entries, (Entries{"system.FrameStart", "queue.work", "behaviour.FixedUpdate", "system.FixedStep",
                                    "behaviour.Update", "routine.begin", "invoke.Call", "system.Update",
                                    "system.EndOfFrame"}));
    rec.Clear();
    World().RunFrame(0.02f);
    // The posted work and the zero-delay call are gone, having run once. The routine resumes after
    // the behaviour's Update and before the system's.
    EXPECT_EQ(rec.entries, (Entries{"system.FrameStart", "behaviour.FixedUpdate", "system.FixedStep",
                                    "behaviour.Update", "routine.nextFrame", "system.Update", "system.EndOfFrame"}));
    rec.Clear();
    World().RunFrame(0.02f);
    // the physics wait resumes after the bodies have moved in the next step
    EXPECT_EQ(rec.entries, (Entries{"system.FrameStart", "behaviour.FixedUpdate", "system.FixedStep",
                                    "routine.physicsStep", "behaviour.Update", "system.Update", "system.EndOfFrame"}));
}

TEST_F(FrameLoopTest, FixedStepsFollowScaledTime) {
    struct Case {
        float frameTime;
        float timeScale;
        int frames;
        uint64_t expectedSteps;
    };
    // The steps are game time divided by 0.02: 60 frames of 1/60 s make 1 s and 50 steps, ten long
    // frames of 0.1 s also make 50 at five a frame, half speed gives 25, a scale of 0 gives none,
    // and 10 x 0.02 s at double speed is 0.4 s, so 20.
    for (const Case& c : {Case{1.0f / 60, 1, 60, 50}, Case{0.1f, 1, 10, 50}, Case{1.0f / 60, 0.5f, 60, 25},
                          Case{1.0f / 60, 0, 60, 0}, Case{0.02f, 2, 10, 20}}) {
        enginetest::Recorder unused;
        // A new engine for each case starts the step count and both clocks from zero.
        Engine fresh({.seed = 0, .echoLog = false});
        fresh.Clock().SetTimeScale(c.timeScale);
        fresh.RunFrames(c.frames, c.frameTime);
        EXPECT_EQ(fresh.Clock().FixedStepCount(), c.expectedSteps) << c.frameTime << " x" << c.timeScale;
        // Game time carries the scale and real time does not, so the two checks differ whenever
        // the scale is not 1.
        EXPECT_NEAR(fresh.Clock().GameTime(), c.frameTime * c.frames * c.timeScale, 1e-4);
        EXPECT_NEAR(fresh.Clock().RealTime(), c.frameTime * c.frames, 1e-4);
    }
}

// Keeps what Time::DeltaTime() returned inside each hook; a value still at -1 means the hook never
// ran.
class DeltaProbe : public Behaviour {
public:
    float seenInFixed = -1;
    float seenInUpdate = -1;
    static void Reflect(TypeBuilder<DeltaProbe>&) {}

protected:
    void FixedUpdate() override { seenInFixed = Time::DeltaTime(); }
    void Update() override { seenInUpdate = Time::DeltaTime(); }
};

TEST_F(FrameLoopTest, DeltaTimeIsTheFixedStepInsideThePhysicsPhase) {
    auto* probe = Make("P")->AddComponent<DeltaProbe>();
    Time::SetTimeScale(0.5f);
    // 0.1 s at half speed is 0.05 s of game time: Update sees that, while FixedUpdate sees the
    // 0.02 s step and the unscaled delta stays 0.1.
    World().RunFrame(0.1f);
    EXPECT_FLOAT_EQ(probe->seenInFixed, 0.02f);
    EXPECT_FLOAT_EQ(probe->seenInUpdate, 0.05f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
}

class Caller : public Behaviour {
public:
    std::vector<std::string> calls;
    static void Reflect(TypeBuilder<Caller>&) {}
    // Notes the call with the game time in hundredths of a second, so 0.35 s reads "@35". Adding
    // 0.5 before the cut to int rounds to the nearest, which absorbs small float errors in the
    // summed time.
    void Note(const std::string& what) { calls.push_back(what + "@" + std::to_string(int(Time::GameTime() * 100 + 0.5f))); }
};

TEST_F(FrameLoopTest, DelayedCallsRunOnceDueAndCanBeCancelledByName) {
    auto* caller = Make("C")->AddComponent<Caller>();
    caller->Invoke("late", 0.5f, [caller] { caller->Note("late"); });
    caller->Invoke("early", 0.2f, [caller] { caller->Note("early"); });
    caller->Invoke("cancelled", 0.3f, [caller] { caller->Note("cancelled"); });
    // First after 0.1 s, then every 0.25 s: 0.1, 0.35 and 0.6 fall within the 0.7 s stepped below,
    // 0.85 does not.
    caller->InvokeRepeating("tick", 0.1f, 0.25f, [caller] { caller->Note("tick"); });
    EXPECT_TRUE(caller->IsInvoking("cancelled"));
    caller->CancelInvoke("cancelled");
    EXPECT_FALSE(caller->IsInvoking("cancelled"));
    Step(0.7f);
    EXPECT_EQ(caller->calls, (Entries{"tick@10", "early@20", "tick@35", "late@50", "tick@60"}));
}

// Each cancel is followed by new scheduling on the same behaviour, so a cancel that lingered by
// name or by owner would swallow a later call.
TEST_F(FrameLoopTest, ACancelReachesOnlyCallsScheduledBeforeIt) {
    auto* caller = Make("C")->AddComponent<Caller>();
    auto* other = Make("D")->AddComponent<Caller>();
    caller->Invoke("release", 0.3f, [caller] { caller->Note("old"); });
    other->Invoke("release", 0.3f, [other] { other->Note("other"); });
    // Drops "old" alone: "other" has the same name but another owner, and "new" does not exist
    // yet.
    caller->CancelInvoke("release");
    caller->Invoke("release", 0.2f, [caller] { caller->Note("new"); });  // a pooled object reused
    caller->Invoke("spin", 0.1f, [caller] { caller->Note("spin"); });
    // Without a name it cancels whatever this behaviour has waiting, here "new" and "spin"; the
    // tick made afterwards is not touched.
    caller->CancelInvoke();
    caller->InvokeRepeating("tick", 0.25f, 0.25f, [caller] {
        caller->Note("tick");
        caller->CancelInvoke("tick");  // a repeating call may stop itself
    });
    EXPECT_TRUE(caller->IsInvoking("tick"));
    EXPECT_FALSE(caller->IsInvoking("release"));
    Step(0.7f);
    // The tick would be due again at 0.5 s, but its first run at 0.25 s cancelled it from inside
    // its own callback.
    EXPECT_EQ(caller->calls, (Entries{"tick@25"}));
    EXPECT_EQ(other->calls, (Entries{"other@30"})) << "another behaviour's call of the same name is untouched";
}

// Many waiting calls, several due together: each runs in the first frame it is due, and calls
// of one frame run by due time, ties in the order they were made.
TEST_F(FrameLoopTest, ManyDelayedCallsRunByDueTimeThenByOrderOfScheduling) {
    auto* caller = Make("C")->AddComponent<Caller>();
    std::vector<int> ran;
    std::vector<std::pair<float, int>> expected;
    for (int i = 0; i < 60; ++i) {
        // 37 and 13 share no factor, so the delays jump about instead of rising with i: 0 gives 0,
        // 1 gives 11 steps (0.55 s), 2 gives 9 (0.45 s), and 13 gives 0 again. Each delay is
        // shared by four or five calls.
        const float delay = float((i * 37) % 13) * 0.05f;  // 0 to 0.6 s, with many repeats
        caller->Invoke("call" + std::to_string(i), delay, [&ran, i] { ran.push_back(i); });
        expected.push_back({delay, i});
    }
    // The sort must be stable: calls with equal delays have to keep the order in which they were
    // made.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> order;
    for (const auto& [delay, i] : expected) order.push_back(i);
    // Goes past the longest delay of 0.6 s, so none of the calls is left waiting.
    Step(0.7f);
    EXPECT_EQ(ran, order);
}

// Calls made frame after frame, most with one of a few delays (pooled objects' releases), some
// with delays of their own, on both clocks as they drift apart, some cancelled: each runs in
// the first frame it is due, and each frame's calls by due time, ties in the order they were made.
TEST_F(FrameLoopTest, DelayedCallsMadeOverManyFramesRunByDueTimeThenByOrderOfScheduling) {
    // The test's own record of one call, kept apart from the scheduler. Its index in `made` is its
    // id, and therefore also its place in the order of scheduling.
    struct Call {
        // An absolute time on the clock chosen by realTime, not a delay.
        double due;
        bool realTime;
        int name;
        int madeBefore;  // frame
        // The first frame in which the call may no longer run; the maximum stands for never
        // cancelled.
        int cancelledBefore = std::numeric_limits<int>::max();
    };
    auto* caller = Make("C")->AddComponent<Caller>();
    // The fixed seed makes the same choices on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    const auto below = [&rng](int count) { return std::uniform_int_distribution<int>(0, count - 1)(rng); };
    // The repeats act as weights: 0.5 is drawn three times in ten and 0.25 twice.
    const float delays[] = {0.5f, 0.5f, 0.5f, 0.25f, 0.25f, 0.1f, 0.3f, 0.7f, 0.0f, 0.45f};
    std::vector<Call> made;
    std::vector<int> ran;
    std::vector<std::pair<double, double>> frameTimes;  // game, real
    const FrameClock& clock = World().Clock();
    for (int frame = 0; frame < 150; ++frame) {
        // From here game time runs at half speed and from frame 90 at one and a half, so the same
        // delay comes due in different frames on the two clocks.
        if (frame == 40) Time::SetTimeScale(0.5f);
        if (frame == 90) Time::SetTimeScale(1.5f);
        // Makes 0 to 5 calls a frame. About one in eight gets a delay of its own in milliseconds,
        // below 1 s, and about one in four waits on the real clock.
        for (int k = below(6); k > 0; --k) {
            const float delay = below(8) == 0 ? float(below(1000)) * 0.001f : delays[below(10)];
            const bool realTime = below(4) == 0;
            // Just five names for many calls, so one cancel usually reaches several at once, on
            // both clocks.
            const int name = below(5);
            const int id = int(made.size());
            // Read before the frame runs, so the due time counts from the clock as it stands when
            // the call is scheduled.
            made.push_back({(realTime ? clock.RealTime() : clock.GameTime()) + double(delay), realTime, name, frame});
            const auto note = [&ran, id] { ran.push_back(id); };
            if (realTime)
                caller->InvokeRealtime("n" + std::to_string(name), delay, note);
            else
                caller->Invoke("n" + std::to_string(name), delay, note);
        }
        // Comes after this frame's calls were made, so a cancel also takes those, even the ones
        // with no delay.
        if (below(10) == 0) {
            const int name = below(5);
            caller->CancelInvoke("n" + std::to_string(name));
            // An earlier cancel is kept, since the comparison lets the frame number only go down.
            // Calls that have already run get marked too, which is harmless: they came due in a
            // frame before the mark.
            for (Call& call : made)
                if (call.name == name && call.cancelledBefore > frame) call.cancelledBefore = frame;
        }
        Frames(1);
        // Stored after the frame has run: these are the times its calls are measured against.
        frameTimes.push_back({clock.GameTime(), clock.RealTime()});
    }
    Time::SetTimeScale(1);
    // what each frame should have run, from the calls' due times alone
    std::vector<int> expected;
    std::vector<bool> done(made.size());
    for (int frame = 0; frame < int(frameTimes.size()); ++frame) {
        std::vector<int> now;
        for (int id = 0; id < int(made.size()); ++id) {
            const Call& call = made[size_t(id)];
            // A call made before frame 12 cannot run in frame 11, even when its due time would
            // allow it.
            if (done[size_t(id)] || call.madeBefore > frame) continue;
            const auto& [gameTime, realTime] = frameTimes[size_t(frame)];
            if (call.due > (call.realTime ? realTime : gameTime)) continue;
            // Set for cancelled calls as well, so each call is judged once, in the first frame it
            // is due. Due in frame 12 and cancelled before 12, it is dropped; cancelled before 13,
            // it has run.
            done[size_t(id)] = true;
            if (call.cancelledBefore > frame) now.push_back(id);
        }
        // Due times from both clocks are compared as plain numbers in one list, and equal ones
        // fall back to the id, the order of scheduling.
        std::sort(now.begin(), now.end(), [&](int a, int b) {
            return made[size_t(a)].due != made[size_t(b)].due ? made[size_t(a)].due < made[size_t(b)].due : a < b;
        });
        expected.insert(expected.end(), now.begin(), now.end());
    }
    // Guards the test itself: with few calls expected, or none cancelled or waiting, the
    // comparison below would prove little.
    EXPECT_GT(expected.size(), 200u);
    EXPECT_LT(expected.size(), made.size()) << "some calls should have been cancelled or still wait";
    EXPECT_EQ(ran, expected);
}

// The call list grows under a running repeating call; it must keep its place and its call.
TEST_F(FrameLoopTest, ARepeatingCallThatSchedulesManyOthersKeepsRepeating) {
    auto* caller = Make("C")->AddComponent<Caller>();
    int scheduled = 0;
    // Every run adds 64 calls due 10 s later, far beyond the time stepped, so they fill the list
    // without running.
    caller->InvokeRepeating("tick", 0.1f, 0.2f, [caller, &scheduled] {
        caller->Note("tick");
        for (int i = 0; i < 64; ++i) caller->Invoke("spawn" + std::to_string(scheduled++), 10.0f, [] {});
    });
    Step(0.55f);
    EXPECT_EQ(caller->calls, (Entries{"tick@10", "tick@30", "tick@50"}));
    // Runs at 0.1, 0.3 and 0.5 s make 192 calls, numbered 0 to 191, so "spawn191" is the last one
    // made.
    EXPECT_EQ(scheduled, 3 * 64);
    EXPECT_TRUE(caller->IsInvoking("tick"));
    EXPECT_TRUE(caller->IsInvoking("spawn191"));
}

// Calls due in one frame, the first of which grows the call list: the rest of that frame's
// calls still run, once each and in order.
TEST_F(FrameLoopTest, ACallThatSchedulesManyOthersLeavesTheRestOfItsFrameToRun) {
    auto* caller = Make("C")->AddComponent<Caller>();
    int scheduled = 0;
    // All three calls are due at 0.1 s, and this one, made first, adds 200 entries while the other
    // two still wait for their turn in the same frame.
    caller->Invoke("first", 0.1f, [caller, &scheduled] {
        caller->Note("first");
        for (int i = 0; i < 200; ++i) caller->Invoke("later" + std::to_string(scheduled++), 10.0f, [] {});
    });
    caller->Invoke("second", 0.1f, [caller] { caller->Note("second"); });
    caller->Invoke("third", 0.1f, [caller] { caller->Note("third"); });
    Step(0.2f);
    EXPECT_EQ(caller->calls, (Entries{"first@10", "second@10", "third@10"}));
    EXPECT_EQ(scheduled, 200);
}

// The allocation-free form: a plain function given the behaviour that scheduled it, on every
// clock, cancelled by name like the others and told apart from them by name.
TEST_F(FrameLoopTest, DelayedPlainFunctionsRunOnTheirOwnerAndCancelByName) {
    auto* caller = Make("C")->AddComponent<Caller>();
    auto* other = Make("D")->AddComponent<Caller>();
    caller->Invoke("lambda", 0.1f, [caller] { caller->Note("lambda"); });
    // The lambda captures nothing and gets its owner as an argument. The cast holds because the
    // scheduling behaviour is a Caller.
    caller->Invoke("once", 0.2f, [](Behaviour& self) { static_cast<Caller&>(self).Note("once"); });
    other->Invoke("once", 0.3f, [](Behaviour& self) { static_cast<Caller&>(self).Note("other"); });
    caller->InvokeRepeating("tick", 0.15f, 0.2f, [](Behaviour& self) { static_cast<Caller&>(self).Note("tick"); });
    caller->Invoke("dropped", 0.1f, [](Behaviour& self) { static_cast<Caller&>(self).Note("dropped"); });
    caller->InvokeRealtime("real", 0.4f, [](Behaviour& self) { static_cast<Caller&>(self).Note("real"); });
    EXPECT_TRUE(caller->IsInvoking("dropped"));
    caller->CancelInvoke("dropped");
    EXPECT_FALSE(caller->IsInvoking("dropped"));
    EXPECT_TRUE(caller->IsInvoking("once"));
    EXPECT_FALSE(caller->IsInvoking("never"));
    Step(0.5f);
    // The tick runs at 0.15 and 0.35 s; 0.55 lies beyond the step. "real" can be noted as 40
    // because the time scale is 1, so both clocks agree.
    EXPECT_EQ(caller->calls, (Entries{"lambda@10", "tick@15", "once@20", "tick@35", "real@40"}));
    EXPECT_TRUE(caller->IsInvoking("tick"));
    EXPECT_FALSE(caller->IsInvoking("once"));
    caller->CancelInvoke("tick");
    Step(0.3f);
    EXPECT_EQ(caller->calls.size(), 5u) << "a cancelled repeating call does not come back";
    EXPECT_EQ(other->calls, (Entries{"other@30"}));
}

TEST_F(FrameLoopTest, DelayedCallsSurviveDeactivationButNotDestruction) {
    SceneObject* object = Make("C");
    auto* caller = object->AddComponent<Caller>();
    int runs = 0;
    // Scheduled while active, and due after the object has been switched off.
    caller->Invoke("a", 0.1f, [&] { ++runs; });
    object->SetActive(false);
    Step(0.2f);
    EXPECT_EQ(runs, 1);
    object->SetActive(true);
    caller->Invoke("b", 0.1f, [&] { ++runs; });
    // Destroyed before "b" is due, so the count stays at the 1 that "a" left.
    Destroy(object);
    Step(0.2f);
    EXPECT_EQ(runs, 1);
}

TEST_F(FrameLoopTest, RealTimeCallsIgnoreTheTimeScale) {
    auto* caller = Make("C")->AddComponent<Caller>();
    bool gameFired = false, realFired = false;
    caller->Invoke("game", 0.5f, [&] { gameFired = true; });
    caller->InvokeRealtime("real", 0.5f, [&] { realFired = true; });
    // Set after both calls were scheduled: 0.6 s of real time is then just 0.06 s of game time,
    // short of the 0.5 s both wait for.
    Time::SetTimeScale(0.1f);
    Step(0.6f);
    EXPECT_TRUE(realFired);
    EXPECT_FALSE(gameFired);
}

class Routines : public Behaviour {
public:
    std::vector<std::string> log;
    bool flag = false;
    static void Reflect(TypeBuilder<Routines>&) {}

    // Each log entry follows one kind of wait, so the log shows which wait the routine has passed.
    Routine Timed() {
        co_await WaitForSeconds{0.5f};
        log.push_back("seconds");
        co_await WaitForSecondsRealtime{0.5f};
        log.push_back("real");
        co_await WaitUntil{[this] { return flag; }};
        log.push_back("until");
    }
    // Counts before it waits, so starting it already gives 1. It never ends by itself, and `count`
    // has to outlive it.
    Routine Repeating(int* count) {
        // One named wait object serves every turn of the loop, so awaiting it must not use it up.
        WaitForSeconds pause{0.1f};
        while (true) {
            ++*count;
            co_await pause;
        }
    }
    Routine StopsItself() {
        log.push_back("before");
        co_await WaitForNextFrame{};
        // Stops the routine that is calling it, along with the behaviour's others. The second wait
        // must then never come back, or "never" would be logged.
        StopAllRoutines();
        co_await WaitForNextFrame{};
        log.push_back("never");
    }
};

TEST_F(FrameLoopTest, RoutinesWaitGameTimeRealTimeAndConditions) {
    auto* r = Make("R")->AddComponent<Routines>();
    r->StartRoutine(r->Timed());
    Time::SetTimeScale(0.5f);
    Step(0.9f);  // 0.45 s of game time
    EXPECT_TRUE(r->log.empty());
    // Brings game time to 0.55 s, past the 0.5 s wait. The real-time wait starts only now, so time
    // already spent does not count towards it.
    Step(0.2f);
    EXPECT_EQ(r->log, (Entries{"seconds"}));
    Time::SetTimeScale(1);
    Step(0.5f);
    EXPECT_EQ(r->log, (Entries{"seconds", "real"}));
    // Time alone does not end the last wait; the flag does, within one frame of being set.
    Step(0.5f);
    EXPECT_EQ(r->log.size(), 2u);
    r->flag = true;
    Frames(1);
    EXPECT_EQ(r->log, (Entries{"seconds", "real", "until"}));
}

TEST_F(FrameLoopTest, AWaitObjectCanBeAwaitedRepeatedly) {
    auto* r = Make("R")->AddComponent<Routines>();
    int count = 0;
    r->StartRoutine(r->Repeating(&count));
    EXPECT_EQ(count, 1);  // runs to its first wait inside StartRoutine
    Step(0.95f);
    EXPECT_EQ(count, 10);  // resumed at 0.1, 0.2 ... 0.9
}

TEST_F(FrameLoopTest, DeactivationStopsRoutinesForGood) {
    SceneObject* object = Make("R");
    auto* r = object->AddComponent<Routines>();
    int count = 0;
    r->StartRoutine(r->Repeating(&count));
    Step(0.25f);
    const int before = count;
    object->SetActive(false);
    // Switched on again with no frame in between: the routine has to be stopped by the
    // deactivation itself, not by a later look at the state.
    object->SetActive(true);
    Step(0.5f);
    EXPECT_EQ(count, before);
    EXPECT_EQ(World().GetScheduler().RoutineCount(), 0u);
}

TEST_F(FrameLoopTest, ARoutineMayStopItselfAndStoppedOnesNeverResume) {
    auto* r = Make("R")->AddComponent<Routines>();
    r->StartRoutine(r->StopsItself());
    int count = 0;
    // Belongs to the same behaviour, so StopsItself ends this one too when it resumes.
    RoutineHandle repeating = r->StartRoutine(r->Repeating(&count));
    Frames(3);
    EXPECT_EQ(r->log, (Entries{"before"}));
    // Started before the old handle is used again, so a handle that wrongly matched the new
    // routine would bring the count down to 0.
    r->StartRoutine(r->Repeating(&count));
    r->StopRoutine(repeating);  // already stopped: nothing happens
    EXPECT_EQ(World().GetScheduler().RoutineCount(), 1u);
}

TEST_F(FrameLoopTest, RoutinesDieWithTheirBehaviour) {
    SceneObject* object = Make("R");
    auto* r = object->AddComponent<Routines>();
    int count = 0;
    r->StartRoutine(r->Repeating(&count));
    Destroy(object);
    Frames(1);
    EXPECT_EQ(World().GetScheduler().RoutineCount(), 0u);
    Step(0.5f);
    // The single count comes from StartRoutine's own run to the first wait, before the object was
    // destroyed.
    EXPECT_EQ(count, 1);
}

TEST_F(FrameLoopTest, FacadesReadTheCurrentEngine) {
    Random::InitState(7);
    const int first = Random::Range(0, 1000);
    {
        // A new engine becomes the current one, and the facades follow it until the block ends and
        // the fixture's world is current again.
        Engine other({.seed = 0, .echoLog = false});
        EXPECT_EQ(&Engine::Current(), &other);
        Random::InitState(7);
        // The same seed gives the same first number in either engine.
        EXPECT_EQ(Random::Range(0, 1000), first);
        EXPECT_EQ(FindWithTag("Untagged"), nullptr);  // the other world's objects are not seen
    }
    EXPECT_EQ(&Engine::Current(), &World());
}

}  // namespace

namespace {

// Adds another service from inside its own hook, as a click that starts the first tween does.
class GrowingSystem : public engine::EngineSystem {
public:
    // Counts its updates, which tells in which frame it joined.
    struct Late : engine::EngineSystem {
        int updates = 0;
        void OnUpdate(float, float) override { ++updates; }
    };
    void OnFrameStart() override {
        // The lookup keeps the second frame from adding another one.
        if (!engine::Engine::Current().FindService<Late>()) engine::Engine::Current().EmplaceService<Late>();
    }
};

TEST_F(FrameLoopTest, AHookMayAddAService) {
    engine::EmplaceCurrentService<GrowingSystem>();
    Frames(2);
    ASSERT_NE(engine::FindCurrentService<GrowingSystem::Late>(), nullptr);
    // Two frames, two updates: a service added during FrameStart already takes part in the Update
    // of that same frame.
    EXPECT_EQ(engine::FindCurrentService<GrowingSystem::Late>()->updates, 2);
}

}  // namespace

namespace {

// Each N makes a type of its own, so a whole range of services can be made from one template, and
// the number tells which one a lookup returned.
template <int N>
struct NumberedService {
    int number = N;
};

// The comma fold runs from left to right, so the services arrive in the order of their numbers.
template <int... N>
void AddNumbered(engine::Engine& world, std::integer_sequence<int, N...>) {
    (world.EmplaceService<NumberedService<N>>(), ...);
}

// Returns one entry per number asked for, in order, with -1 where the service is absent.
template <int... N>
std::vector<int> FindNumbered(const engine::Engine& world, std::integer_sequence<int, N...>) {
    std::vector<int> found;
    ((found.push_back(world.FindService<NumberedService<N>>() ? world.FindService<NumberedService<N>>()->number : -1)),
     ...);
    return found;
}

// More services than lookups can tell apart at a glance: each is still found as itself.
TEST(EngineServices, EveryServiceIsFoundByItsTypeAndNoOtherType) {
    engine::Engine world({.seed = 0, .echoLog = false});
    constexpr int kCount = 70;
    AddNumbered(world, std::make_integer_sequence<int, kCount>());
    std::vector<int> expected(kCount);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(FindNumbered(world, std::make_integer_sequence<int, kCount>()), expected);
    // The services are numbered 0 to 69, so the type numbered 70 was never added and must not be
    // mistaken for one that was.
    EXPECT_EQ(world.FindService<NumberedService<kCount>>(), nullptr);
}

// Services go in the reverse order of their arrival; one that looks another up while it goes
// finds only those still there.
struct LooksUpWhenGone {
    // Filled in after the service has been added; the vector has to outlive the engine, since the
    // destructor writes to it.
    std::vector<std::string>* seen = nullptr;
    ~LooksUpWhenGone();
};
struct EarlierService {};
struct LaterService {};
// Needs the engine to be still current while its services are going, because the lookups go
// through Engine::Current().
LooksUpWhenGone::~LooksUpWhenGone() {
    engine::Engine& world = engine::Engine::Current();
    seen->push_back(std::string(world.FindService<EarlierService>() ? "earlier" : "no earlier") + ", " +
                    (world.FindService<LaterService>() ? "later" : "no later") + ", " +
                    (world.FindService<LooksUpWhenGone>() ? "itself" : "not itself"));
}

TEST(EngineServices, AServiceGoingAwayFindsOnlyTheServicesStillThere) {
    std::vector<std::string> seen;
    {
        engine::Engine world({.seed = 0, .echoLog = false});
        world.EmplaceService<EarlierService>();
        // Sits between the other two: LaterService goes first, then this one, and EarlierService
        // last. That gives "earlier, no later", and a service is no longer found once its own
        // destructor runs.
        world.EmplaceService<LooksUpWhenGone>().seen = &seen;
        world.EmplaceService<LaterService>();
    }
    EXPECT_EQ(seen, std::vector<std::string>{"earlier, no later, not itself"});
}

// Many more services than the registry keeps at hand: one that goes last finds none of those
// that went before it, wherever their lookups were kept.
struct CountsNumberedWhenGone {
    int* found = nullptr;
    ~CountsNumberedWhenGone();
};
constexpr int kManyServices = 250;  // a fold of more passes clang's nesting limit
CountsNumberedWhenGone::~CountsNumberedWhenGone() {
    // Absent services read as -1 and the first one's number is 0, so the count has to include 0.
    const std::vector<int> left =
        FindNumbered(engine::Engine::Current(), std::make_integer_sequence<int, kManyServices>());
    *found = int(std::count_if(left.begin(), left.end(), [](int number) { return number >= 0; }));
}

TEST(EngineServices, TheLastServiceToGoFindsNoneOfTheManyBeforeIt) {
    // Starts at -1, so the 0 expected at the end also proves that the destructor ran.
    int found = -1;
    {
        engine::Engine world({.seed = 0, .echoLog = false});
        // Added first so that it goes last, after all 250 numbered ones.
        world.EmplaceService<CountsNumberedWhenGone>().found = &found;
        AddNumbered(world, std::make_integer_sequence<int, kManyServices>());
        std::vector<int> expected(kManyServices);
        std::iota(expected.begin(), expected.end(), 0);
        // Looks each service up while it is there, so that any lookup the registry remembers would
        // be stale by the time the destructor asks again.
        ASSERT_EQ(FindNumbered(world, std::make_integer_sequence<int, kManyServices>()), expected);
    }
    EXPECT_EQ(found, 0);
}

}  // namespace
