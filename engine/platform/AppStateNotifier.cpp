#include "engine/platform/AppStateNotifier.h"

#include "engine/platform/Platform.h"

namespace engine {

AppStateNotifier& AppStateNotifier::Current() { return Platform::Service().AppState(); }

void AppStateNotifier::Notify(AppState state) {
    // Scheduled under the lock, so two threads' changes are raised in the order they were made.
    std::lock_guard<std::mutex> lock(_mutex);
    if (state == _state) return;
    _state = state;
    _worker.Schedule(0, [this, state] { OnAppStateChangedEvent.Raise(state); });
}

AppState AppStateNotifier::State() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _state;
}

}  // namespace engine
