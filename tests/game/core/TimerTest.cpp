// Frame-ticked timers: when the callbacks are raised, what Time reads, and the silent switches.
#include <gtest/gtest.h>

#include <functional>

#include "game/core/CountdownTimer.h"
#include "game/core/StopwatchTimer.h"

namespace gametest {
namespace {

// Counts the raises of a timer's two callbacks.
struct TimerCalls {
    int starts = 0;
    int stops = 0;
    // Both callbacks hold this object's address, so it must stay where it is for as long as the
    // timer can raise them.
    void Watch(game::Timer& timer) {
        timer.OnTimerStart.Subscribe(this, [this] { ++starts; });
        timer.OnTimerStop.Subscribe(this, [this] { ++stops; });
    }
};

TEST(CountdownTimerTest, StopsItselfInTheTickThatReachesZeroAndThenIgnoresTicks) {
    game::CountdownTimer timer(2);
    TimerCalls calls;
    calls.Watch(timer);
    EXPECT_TRUE(timer.IsFinished()) << "a new timer reads 0";
    EXPECT_FALSE(timer.IsRunning());

    timer.Start();
    EXPECT_EQ(calls.starts, 1);
    EXPECT_FLOAT_EQ(timer.Time(), 2);
    // Three ticks of 0.5 take 1.5 off the length of 2, so 0.5 is left and nothing has stopped.
    for (int i = 0; i < 3; ++i) timer.Tick(0.5f);
    EXPECT_EQ(calls.stops, 0);
    EXPECT_FALSE(timer.IsFinished());

    // The fourth tick lands on 0. Halves are exact in binary floating point, which is why the next
    // check can compare Time with 0 exactly.
    timer.Tick(0.5f);
    EXPECT_EQ(calls.stops, 1);
    EXPECT_EQ(timer.Time(), 0);
    EXPECT_TRUE(timer.IsFinished());
    EXPECT_FALSE(timer.IsRunning());

    timer.Tick(0.5f);
    EXPECT_EQ(timer.Time(), 0);
    EXPECT_EQ(calls.stops, 1);
}

TEST(CountdownTimerTest, OperationsOnARunningOrStoppedTimer) {
    struct Case {
        const char* name;
        float length;
        // The loop has already called Start, so the expected starts of each row include that first
        // raise.
        std::function<void(game::CountdownTimer&)> act;  // after Start()
        float time;
        bool running;
        int starts;
        int stops;
    };
    // Each row's time is the length less the ticks that counted. The first row gives 2 - 3 = -1,
    // as Time is not clamped. In the pause row the tick of 1 is ignored and only 0.5 counts,
    // leaving 1.5. In the Reset(5) row the earlier tick is forgotten and 5 - 1 leaves 4.
    const Case cases[] = {
        {"an overshooting tick leaves Time below zero", 2, [](auto& t) { t.Tick(3); }, -1, false, 1, 1},
        {"Start while running rewinds silently", 2, [](auto& t) { t.Tick(1.5f); t.Start(); }, 2, true, 1, 0},
        {"Stop on a stopped timer raises nothing", 2, [](auto& t) { t.Stop(); t.Stop(); }, 2, false, 1, 1},
        {"Start after Stop raises OnTimerStart again", 2, [](auto& t) { t.Stop(); t.Start(); }, 2, true, 2, 1},
        {"Pause and Resume are silent", 2, [](auto& t) { t.Pause(); t.Tick(1); t.Resume(); t.Tick(0.5f); }, 1.5f,
         true, 1, 0},
        {"Reset rewinds and keeps running", 2, [](auto& t) { t.Tick(1); t.Reset(); }, 2, true, 1, 0},
        {"Reset(newTime) changes the length and keeps running", 2, [](auto& t) { t.Tick(1); t.Reset(5); t.Tick(1); },
         4, true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::CountdownTimer timer(c.length);
        TimerCalls calls;
        calls.Watch(timer);
        timer.Start();
        c.act(timer);
        EXPECT_FLOAT_EQ(timer.Time(), c.time);
        EXPECT_EQ(timer.IsRunning(), c.running);
        EXPECT_EQ(calls.starts, c.starts);
        EXPECT_EQ(calls.stops, c.stops);
    }
}

TEST(CountdownTimerTest, ProgressIsTheShareOfTimeLeft) {
    game::CountdownTimer timer(4);
    timer.Start();
    // Four ticks of 0.25 take 1 off 4, and 3 / 4 is the expected 0.75.
    for (int i = 0; i < 4; ++i) timer.Tick(0.25f);
    EXPECT_FLOAT_EQ(timer.Progress(), 0.75f);
    // The share is taken of the new length: 8 / 8 is 1, where the old length would give 2.
    timer.Reset(8);
    EXPECT_FLOAT_EQ(timer.Progress(), 1.0f);
}

TEST(StopwatchTimerTest, CountsUpOnlyWhileRunning) {
    game::StopwatchTimer watch;
    TimerCalls calls;
    calls.Watch(watch);
    // A tick before Start must leave no trace, or the 0.75 read below would be 1.75.
    watch.Tick(1);
    EXPECT_EQ(watch.GetTime(), 0);

    watch.Start();
    watch.Tick(0.5f);
    watch.Tick(0.25f);
    EXPECT_FLOAT_EQ(watch.GetTime(), 0.75f);
    watch.Stop();
    watch.Tick(1);
    EXPECT_FLOAT_EQ(watch.GetTime(), 0.75f);
    EXPECT_EQ(calls.starts, 1);
    EXPECT_EQ(calls.stops, 1);

    watch.Reset();
    EXPECT_EQ(watch.Time(), 0);
}

}  // namespace
}  // namespace gametest
