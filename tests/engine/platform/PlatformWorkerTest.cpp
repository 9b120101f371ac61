/*
 * Checks that a worker runs its scheduled tasks in due order, on its own thread or on the frame
 * loop, and drops them when stopped. In the frame-clock tests ScheduleNote queues a task that
 * records its name and thread, AdvanceTo moves the clock and runs what is due, and the test then
 * compares the record. The real-clock tests show the difference between the two kinds: a
 * frame-loop worker waits for its caller, while a worker with its own thread finishes without one.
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

// A frame-clock worker behaves the same with a thread of its own and on the frame loop.
class FrameWorker : public ::testing::TestWithParam<WorkerThreading> {
protected:
    // Declared ahead of the worker, whose initializer passes it on: members are built in
    // declaration order.
    std::shared_ptr<PlatformClock> clock = std::make_shared<PlatformClock>(PlatformClockMode::Frame);
    PlatformWorker worker{"test worker", clock, GetParam()};

    std::mutex mutex;
    std::vector<std::string> ran;
    // Grows in step with ran, under the same lock, so entry i tells where task i ran.
    std::vector<bool> onWorker;

    void ScheduleNote(double delay, std::string name) {
        // The name is captured by value because the task runs after this call has returned.
        ASSERT_TRUE(worker.Schedule(delay, [this, name] {
            std::lock_guard<std::mutex> lock(mutex);
            ran.push_back(name);
            onWorker.push_back(worker.IsWorkerThread());
        }));
    }
    // The clock moves before the tasks run, so a task that schedules another counts its delay from
    // the new time: in a run at 0.1, a delay of 0.5 falls due at 0.6. The tests read the results
    // straight afterwards, so RunDueTasks must not return before the due tasks are done, even when
    // another thread runs them.
    void AdvanceTo(double seconds) {
        clock->AdvanceTo(seconds);
        worker.RunDueTasks(seconds);
    }
    std::vector<std::string> Ran() {
        std::lock_guard<std::mutex> lock(mutex);
        return ran;
    }
};

TEST_P(FrameWorker, RunsTasksOnItsThreadInDueOrderWithTiesInSchedulingOrder) {
    ScheduleNote(0.3, "a");
    ScheduleNote(0.1, "b");
    ScheduleNote(0.2, "c");
    ScheduleNote(0.1, "d");

    AdvanceTo(0.15);  // the frame clock holds everything that is not due yet
    EXPECT_EQ(Ran(), (std::vector<std::string>{"b", "d"}));
    EXPECT_EQ(worker.PendingCount(), 2u);

    AdvanceTo(1.0);
    EXPECT_EQ(Ran(), (std::vector<std::string>{"b", "d", "c", "a"}));
    EXPECT_EQ(onWorker, std::vector<bool>(4, true));
    // On the frame loop the tasks ran on this very thread, yet it counts as the worker just while
    // they run.
    EXPECT_FALSE(worker.IsWorkerThread());
}

TEST_P(FrameWorker, RunsNothingUntilLetRun) {
    ScheduleNote(0, "now");
    // A worker that ran on its own would have done so well within this pause.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(Ran().empty());
    EXPECT_EQ(worker.PendingCount(), 1u);
    AdvanceTo(0);
    EXPECT_EQ(Ran(), (std::vector<std::string>{"now"}));
}

TEST_P(FrameWorker, RunningDueTasksIncludesTheTasksTheyScheduleForNow) {
    ASSERT_TRUE(worker.Schedule(0.1, [this] {
        ScheduleNote(0, "chained now");
        ScheduleNote(0.5, "chained later");
    }));
    AdvanceTo(0.1);
    EXPECT_EQ(Ran(), (std::vector<std::string>{"chained now"}));
    EXPECT_FALSE(worker.HasTasksDueBy(0.1));
    EXPECT_TRUE(worker.HasTasksDueBy(0.6));
    AdvanceTo(0.6);
    EXPECT_EQ(Ran(), (std::vector<std::string>{"chained now", "chained later"}));
}

TEST_P(FrameWorker, StopDropsWhatHasNotRunAndRefusesMore) {
    auto capture = std::make_shared<int>(0);
    std::weak_ptr<int> watch = capture;
    ScheduleNote(0, "due");
    AdvanceTo(0);
    ASSERT_TRUE(worker.Schedule(5, [capture] { ++*capture; }));
    // The queued task now holds the last owner of the int, so watch expires exactly when Stop
    // destroys that task.
    capture.reset();

    worker.Stop();
    EXPECT_TRUE(watch.expired()) << "a dropped task's captures are released by Stop";
    EXPECT_FALSE(worker.Schedule(0, [this] { ScheduleNote(0, "late"); }));
    worker.Stop();  // twice is fine
    EXPECT_EQ(Ran(), (std::vector<std::string>{"due"}));
}

INSTANTIATE_TEST_SUITE_P(Threading, FrameWorker,
                         ::testing::Values(WorkerThreading::OwnThread, WorkerThreading::FrameLoop),
                         [](const auto& info) {
                             return info.param == WorkerThreading::OwnThread ? "OwnThread" : "FrameLoop";
                         });

TEST(FrameLoopWorker, RunsWallClockTasksOnTheCallerOnceDue) {
    auto clock = std::make_shared<PlatformClock>(PlatformClockMode::Real);
    PlatformWorker worker("loop worker", clock, WorkerThreading::FrameLoop);
    std::vector<std::thread::id> ranOn;
    ASSERT_TRUE(worker.Schedule(0, [&] { ranOn.push_back(std::this_thread::get_id()); }));
    ASSERT_TRUE(worker.Schedule(3600, [&] { ranOn.push_back(std::this_thread::get_id()); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(ranOn.empty()) << "nothing runs between frames";

    worker.RunDueTasks(clock->Now());
    EXPECT_EQ(ranOn, std::vector<std::thread::id>{std::this_thread::get_id()});
    EXPECT_EQ(worker.PendingCount(), 1u) << "the task due in an hour waits";
    worker.Stop();
    // Two hours ahead is well past the 3600 s task, so it would run here if Stop had left it
    // queued.
    worker.RunDueTasks(clock->Now() + 7200);
    EXPECT_EQ(ranOn.size(), 1u) << "a stopped worker runs nothing";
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
    // The wait checks its condition before sleeping, so tasks that finished before this line are
    // still noticed. The ten seconds are an upper limit, not a pause.
    std::unique_lock<std::mutex> lock(mutex);
    ASSERT_TRUE(done.wait_for(lock, std::chrono::seconds(10), [&] { return ran == 2; }));
    EXPECT_TRUE(allOnWorker);
}

}  // namespace
}  // namespace engine
