#include "engine/platform/PlatformWorker.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace engine {

PlatformWorker::PlatformWorker(std::string name, std::shared_ptr<const PlatformClock> clock, WorkerThreading threading)
    : _name(std::move(name)), _clock(std::move(clock)), _threading(threading) {
    if (_threading == WorkerThreading::FrameLoop) return;
    // Held so the worker's first look at its state comes after the id is written.
    std::lock_guard<std::mutex> lock(_mutex);
    _thread = std::thread([this] { Loop(); });
    _threadId = _thread.get_id();
}

PlatformWorker::~PlatformWorker() { Stop(); }

bool PlatformWorker::Schedule(double delaySeconds, std::function<void()> task) {
    if (!task) return true;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (!_stopping) {
            // With the clock at 2.0, a delay of 0.5 gives 2.5 and a delay of -1 gives 2.0.
            const double due = _clock->Now() + std::max(0.0, delaySeconds);
            _tasks.push_back({due, _nextOrder++, std::move(task)});
            // Later orders the heap in reverse, which puts the earliest task at the front.
            std::push_heap(_tasks.begin(), _tasks.end(), Later);
            _wake.notify_one();
            return true;
        }
    }
    return false;  // the refused task is released here, outside the lock
}

// The caller must hold _mutex, since this reads the heap and the release state.
bool PlatformWorker::DueLocked() const {
    if (_tasks.empty()) return false;
    if (_clock->Mode() == PlatformClockMode::Frame) return _released && _tasks.front().due <= _releasedTo;
    return _tasks.front().due <= _clock->Now();
}

bool PlatformWorker::HasTasksDueBy(double now) const {
    std::lock_guard<std::mutex> lock(_mutex);
    return !_tasks.empty() && _tasks.front().due <= now;
}

bool PlatformWorker::IsWorkerThread() const {
    if (_threading == WorkerThreading::FrameLoop) return _running;
    return std::this_thread::get_id() == _threadId;
}

void PlatformWorker::RunDueOnCaller(double now) {
    std::unique_lock<std::mutex> lock(_mutex);
    while (!_stopping && !_tasks.empty() && _tasks.front().due <= now) RunEarliest(lock);
}

void PlatformWorker::RunEarliest(std::unique_lock<std::mutex>& lock) {
    std::pop_heap(_tasks.begin(), _tasks.end(), Later);
    Task task = std::move(_tasks.back());
    _tasks.pop_back();
    _running = true;
    lock.unlock();
    task.run();
    task.run = nullptr;  // its captures go before the lock is taken again
    lock.lock();
    _running = false;
}

void PlatformWorker::RunDueTasks(double now) {
    if (_threading == WorkerThreading::FrameLoop) {
        assert(!_running && "RunDueTasks: a task on the frame loop cannot run the loop's tasks");
        RunDueOnCaller(now);
        return;
    }
    assert(_clock->Mode() == PlatformClockMode::Frame && "RunDueTasks: only a frame-clock worker waits to be let run");
    assert(!IsWorkerThread() && "RunDueTasks: the worker cannot wait for itself");
    std::unique_lock<std::mutex> lock(_mutex);
    // Most frames have nothing due: waking the thread and waiting for it to sleep again would
    // cost two context switches for nothing. Outside this call the worker never holds a task.
    if (_stopping || _tasks.empty() || _tasks.front().due > now) return;
    _releasedTo = now;
    _released = true;
    _wake.notify_one();
    _idle.wait(lock, [this] { return _stopping || (!_running && !DueLocked()); });
    _released = false;
}

size_t PlatformWorker::PendingCount() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _tasks.size() + (_running ? 1 : 0);
}

void PlatformWorker::Stop() {
    assert(!IsWorkerThread() && "Stop: a platform worker cannot stop itself; stop it from the main thread");
    std::vector<Task> dropped;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
        dropped.swap(_tasks);
        _wake.notify_all();
        _idle.notify_all();
    }
    // After the first join the thread is no longer joinable, so the destructor can call Stop
    // again.
    if (_thread.joinable()) _thread.join();
    // `dropped` goes here, after the join, so no capture is released while the worker runs.
}

void PlatformWorker::Loop() {
    std::unique_lock<std::mutex> lock(_mutex);
    while (!_stopping) {
        if (!DueLocked()) {
            _idle.notify_all();
            if (_tasks.empty() || _clock->Mode() == PlatformClockMode::Frame)  // frame: RunDueTasks wakes it
                _wake.wait(lock);
            else
                _wake.wait_until(lock, _clock->ToSteady(_tasks.front().due));
            continue;
        }
        RunEarliest(lock);
    }
    _idle.notify_all();
}

}  // namespace engine
