#pragma once
// PlatformWorker: one thread of a platform stand-in, running scheduled tasks in due order (ties
// in scheduling order). The stand-ins' reports are such tasks, so they reach their callbacks on
// this thread, never on the main one.
//
// On a frame clock the worker runs only inside RunDueTasks, while the main thread waits for it,
// so with several workers run one after the other each frame's reports are the same on every
// run. On a real clock it runs each task as soon as it is due.
//
// Where threads cannot be had (the browser), a worker runs on the frame loop instead: its tasks
// run on the main thread inside RunDueTasks, which the platform service calls at each frame
// start on either clock, so reports are still delivered through the main-thread gate.
//
// Shutdown: Stop() drops every task that has not started (their captures are released on the
// stopping thread, after the join), lets a running task finish, and joins. Nothing scheduled
// is run afterwards; Schedule then refuses new tasks.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/PlatformClock.h"

namespace engine {

enum class WorkerThreading {
    OwnThread,  // a thread of its own
    FrameLoop,  // the caller of RunDueTasks runs the tasks
};

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr WorkerThreading kDefaultWorkerThreading = WorkerThreading::FrameLoop;
#else
inline constexpr WorkerThreading kDefaultWorkerThreading = WorkerThreading::OwnThread;
#endif

class PlatformWorker {
public:
    PlatformWorker(std::string name, std::shared_ptr<const PlatformClock> clock,
                   WorkerThreading threading = kDefaultWorkerThreading);
    ~PlatformWorker();
    PlatformWorker(const PlatformWorker&) = delete;
    PlatformWorker& operator=(const PlatformWorker&) = delete;

    // Any thread. Runs `task` once `delaySeconds` of platform time have passed (negative counts
    // as 0). Returns false, dropping the task, once the worker is stopping.
    bool Schedule(double delaySeconds, std::function<void()> task);

    // Main thread, frame clock (or any clock on the frame loop): lets the worker run every task
    // due by `now` and returns once it has, tasks those tasks schedule for now included.
    void RunDueTasks(double now);
    WorkerThreading Threading() const { return _threading; }
    // Whether a task due by `now` is waiting (one another worker's task scheduled meanwhile).
    bool HasTasksDueBy(double now) const;

    // Not from the worker's own thread. Idempotent.
    void Stop();

    // On the frame loop: whether one of its tasks is running.
    bool IsWorkerThread() const;
    size_t PendingCount() const;
    const std::string& Name() const { return _name; }

private:
    struct Task {
        double due;
        uint64_t order;
        std::function<void()> run;
    };
    static bool Later(const Task& a, const Task& b) {
        return a.due != b.due ? a.due > b.due : a.order > b.order;
    }

    void Loop();
    bool DueLocked() const;
    void RunDueOnCaller(double now);
    // Takes the earliest task and runs it with the lock released; `lock` holds _mutex again after.
    void RunEarliest(std::unique_lock<std::mutex>& lock);

    const std::string _name;
    const std::shared_ptr<const PlatformClock> _clock;
    const WorkerThreading _threading;
    mutable std::mutex _mutex;
    std::condition_variable _wake;  // the worker waits here
    std::condition_variable _idle;  // FinishDueTasks waits here
    std::vector<Task> _tasks;       // min-heap by (due, order); guarded by _mutex
    uint64_t _nextOrder = 0;
    bool _running = false;
    bool _stopping = false;
    bool _released = false;   // frame clock: inside RunDueTasks
    double _releasedTo = 0;   // frame clock: tasks due by this may run
    std::thread _thread;
    std::thread::id _threadId;
};

}  // namespace engine
