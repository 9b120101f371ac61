#pragma once
// AppStateNotifier: the ad SDK's report of the application going to the background and coming
// back. The windowed app feeds it from the window's focus (tests call Notify directly); each
// change is raised on the SDK's thread, in the order the changes were notified. Repeating the
// current state raises nothing. The application starts in the foreground.

#include <mutex>

#include "engine/platform/AdEvent.h"
#include "engine/platform/AdTypes.h"
#include "engine/platform/PlatformWorker.h"

namespace engine {

class AppStateNotifier {
public:
    explicit AppStateNotifier(PlatformWorker& worker) : _worker(worker) {}

    // Main thread: the current engine's notifier.
    static AppStateNotifier& Current();

    // Any thread.
    void Notify(AppState state);
    AppState State() const;

    AdEvent<AppState> OnAppStateChangedEvent;

private:
    PlatformWorker& _worker;
    mutable std::mutex _mutex;
    AppState _state = AppState::Foreground;  // guarded by _mutex
};

}  // namespace engine
