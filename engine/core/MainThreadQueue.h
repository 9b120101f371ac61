#pragma once
// MainThreadQueue: the one way other threads hand work to the game. Post may be called from any
// thread; the frame loop calls RunPending on the main thread, which runs what was posted before
// it began, in posting order. Work posted by that work waits for the next RunPending, so a
// callback that re-posts itself cannot stall a frame.

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    MainThreadQueue() = default;
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    // Any thread. An empty function is ignored.
    void Post(std::function<void()> work);

    // Main thread only. Returns how many items ran. Called from inside a running item it does
    // nothing and returns 0: the outer call is still working through its batch.
    size_t RunPending();

    // Items posted and not yet run (any thread; the answer may be stale at once).
    size_t PendingCount() const;

private:
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _pending;  // guarded by _mutex
    // The batch being run; swapped with _pending so both keep their capacity between frames.
    std::vector<std::function<void()>> _running;
    bool _isRunning = false;
};

}  // namespace engine
