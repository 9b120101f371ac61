/*
 * Pins down when a platform worker runs its tasks, on which thread and in what order. The
 * fixture's tests use a frame clock: a scheduled note writes down its name, advancing the clock
 * lets the worker run what is due, and the names are compared. They read the list straight after
 * advancing, so they rely on RunDueTasks returning after the due tasks have finished. The last
 * test uses the real clock, where the worker runs by itself and the test has to wait.
 */
#include "engine/platform/PlatformWorker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <thread>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {
namespace {

class FrameWorker : public ::testing::Test {
protected:
    // Declared before the worker, whose initializer takes it: members are built in declaration
    // order.
    std::shared_ptr<PlatformClock> clock = std::make_shared<PlatformClock>(PlatformClockMode::Frame);
    PlatformWorker worker{"test worker", clock};

    std::mutex mutex;
    std::vector<std::string> ran;
    std::vector<bool> onWorker;

    // The name is captured by value because the task runs after this call has returned. It may
    // also be called from inside a running task, as the chaining test does.
    void ScheduleNote(double delay, std::string name) {
        ASSERT_TRUE(worker.Schedule(delay, [this, name] {
            std::lock_guard<std::mutex> lock(mutex);
            ran.push_back(name);
            onWorker.push_back(worker.IsWorkerThread());
        }));
    }
    // The clock moves first, since a task run here may schedule another one counted from the
    // current time. A delay of 0.5 added at 0.1 s has to come due at 0.6.
    void AdvanceTo(double seconds) {
        clock->AdvanceTo(seconds);
        worker.RunDueTasks(seconds);
    }
    std::vector<std::string> Ran() {
        std::lock_guard<std::mutex> lock(mutex);
        return ran;
    }
};

TEST_F(FrameWorker, RunsTasksOnItsThreadInDueOrderWithTiesInSchedulingOrder) {
    ScheduleNote(0.3, "a");
    ScheduleNote(0.1, "b");
    ScheduleNote(0.2, "c");
    ScheduleNote(0.1, "d");

    AdvanceTo(0.15);  // the frame clock holds everything that is not due yet
    EXPECT_EQ(Ran(), (std::vector<std::string>{"b", "d"}));
    EXPECT_EQ(worker.PendingCount(), 2u);

    // One jump passes both remaining times, yet c (0.2) runs before a (0.3): the due time decides,
    // not the order of scheduling.
    AdvanceTo(1.0);
    EXPECT_EQ(Ran(), (std::vector<std::string>{"b", "d", "c", "a"}));
    EXPECT_EQ(onWorker, std::vector<bool>(4, true));
    EXPECT_FALSE(worker.IsWorkerThread());
}

TEST_F(FrameWorker, RunsNothingUntilLetRun) {
    ScheduleNote(0, "now");
    // A worker that ran on its own would have done so well within this pause.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(Ran().empty());
    EXPECT_EQ(worker.PendingCount(), 1u);
    // A delay of 0 is due at time 0, so the clock need not move for the task to run.
    AdvanceTo(0);
    EXPECT_EQ(Ran(), (std::vector<std::string>{"now"}));
}

TEST_F(FrameWorker, RunningDueTasksIncludesTheTasksTheyScheduleForNow) {
    ASSERT_TRUE(worker.Schedule(0.1, [this] {
        ScheduleNote(0, "chained now");
        ScheduleNote(0.5, "chained later");
    }));
    // One call covers two rounds: the task due at 0.1, then the note it adds with no delay. The
    // other note is due at 0.1 + 0.5 = 0.6 and stays behind.
    AdvanceTo(0.1);
    EXPECT_EQ(Ran(), (std::vector<std::string>{"chained now"}));
    EXPECT_FALSE(worker.HasTasksDueBy(0.1));
    EXPECT_TRUE(worker.HasTasksDueBy(0.6));
    AdvanceTo(0.6);
    EXPECT_EQ(Ran(), (std::vector<std::string>{"chained now", "chained later"}));
}

TEST_F(FrameWorker, StopDropsWhatHasNotRunAndRefusesMore) {
    auto capture = std::make_shared<int>(0);
    std::weak_ptr<int> watch = capture;
    ScheduleNote(0, "due");
    AdvanceTo(0);
    ASSERT_TRUE(worker.Schedule(5, [capture] { ++*capture; }));
    // The queued task now holds the last reference, so the weak pointer tells when the task itself
    // is destroyed.
    capture.reset();

    worker.Stop();
    EXPECT_TRUE(watch.expired()) << "a dropped task's captures are released by Stop";
    EXPECT_FALSE(worker.Schedule(0, [this] { ScheduleNote(0, "late"); }));
    worker.Stop();  // twice is fine
    EXPECT_EQ(Ran(), (std::vector<std::string>{"due"}));
}

TEST(RealWorker, RunsOnTheWallClockWithoutBeingAdvanced) {
    auto clock = std::make_shared<PlatformClock>(PlatformClockMode::Real);
    PlatformWorker worker("real worker", clock);
    std::mutex mutex;
    std::condition_variable done;
    int ran = 0;
    bool allOnWorker = true;
    for (double delay : {0.0, 0.005})
        worker.Schedule(delay, [&] {
            std::lock_guard<std::mutex> lock(mutex);
            ++ran;
            allOnWorker = allOnWorker && worker.IsWorkerThread();
            done.notify_all();
        });
    std::unique_lock<std::mutex> lock(mutex);
    // Both tasks may have finished before the lock was taken. The wait tests ran == 2 before it
    // sleeps, so a notification sent earlier is not missed.
    ASSERT_TRUE(done.wait_for(lock, std::chrono::seconds(10), [&] { return ran == 2; }));
    EXPECT_TRUE(allOnWorker);
}

}  // namespace
}  // namespace engine
