/*
 * Passes work from other threads to one engine's main-thread queue until the gate is closed. Post
 * and Close share a mutex, and a null queue pointer is the closed state, which no method undoes.
 */
#include "engine/platform/MainThreadGate.h"

#include "engine/platform/Platform.h"

namespace engine {

namespace {
class MainThreadProxy final : public PlatformCallbackReceiver {
public:
    MainThreadProxy(std::shared_ptr<MainThreadGate> gate, std::shared_ptr<PlatformCallbackReceiver> target)
        : _gate(std::move(gate)), _target(std::move(target)) {}
    void onResult(int result) override {
        // Captures the target rather than `this`, so the proxy may be released before the work
        // runs. A closed gate drops the result.
        _gate->Post([target = _target, result] { target->onResult(result); });
    }

private:
    std::shared_ptr<MainThreadGate> _gate;
    std::shared_ptr<PlatformCallbackReceiver> _target;
};
}  // namespace

bool MainThreadGate::Post(std::function<void()> work) {
    {
        // Held while posting, so Close() waits for a post in progress.
        std::lock_guard<std::mutex> lock(_mutex);
        if (_queue) {
            _queue->Post(std::move(work));
            return true;
        }
    }
    return false;
}

void MainThreadGate::Close() {
    std::lock_guard<std::mutex> lock(_mutex);
    _queue = nullptr;
}

bool MainThreadGate::IsOpen() const {
    std::lock_guard<std::mutex> lock(_mutex);
    // Close() may follow at once, so callers that need certainty should use Post's return value.
    return _queue != nullptr;
}

std::shared_ptr<PlatformCallbackReceiver> MainThreadGate::Bind(std::shared_ptr<PlatformCallbackReceiver> proxy) {
    // Null stays null; a wrapper around it would dereference null later, on the main thread.
    if (!proxy) return nullptr;
    return std::make_shared<MainThreadProxy>(shared_from_this(), std::move(proxy));
}

std::shared_ptr<MainThreadGate> CurrentMainThreadGate() { return Platform::Service().Gate(); }

}  // namespace engine
