#include "engine/core/MainThreadQueue.h"

#include <utility>

namespace engine {

void MainThreadQueue::Post(std::function<void()> work) {
    if (!work) return;
    std::lock_guard<std::mutex> lock(_mutex);
    _pending.push_back(std::move(work));
}

size_t MainThreadQueue::RunPending() {
    if (_isRunning) return 0;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_pending.empty()) return 0;
        _running.swap(_pending);
    }
    _isRunning = true;
    // Runs with the lock released, so items may post (and other threads keep posting).
    size_t ran = 0;
    for (; ran < _running.size(); ++ran) _running[ran]();
    _running.clear();
    _isRunning = false;
    return ran;
}

size_t MainThreadQueue::PendingCount() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _pending.size();
}

}  // namespace engine
