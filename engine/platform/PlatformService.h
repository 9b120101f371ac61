#pragma once
// PlatformService: the engine service that owns the platform stand-ins of one engine: the
// publisher bridge and the ad SDK (each with a thread of its own), the screen they draw on, the
// clock their delays run on and the gate to the engine's main-thread queue.
//
// Frame clock: at every frame start the service moves the platform clock to the engine's real
// time and lets the bridge's thread, then the ad SDK's, report everything due by then while the
// main thread waits. The reports' main-thread work is thus in the queue the same frame runs
// next, and a run gets the same reports in the same frames every time.
//
// Shutdown (the engine destroys its services after its scenes): the gate closes first, so
// nothing more reaches the main-thread queue; then both threads are stopped and joined. Reports
// not yet made are dropped, never delivered; a report being made finishes first; main-thread
// work already queued dies with the engine's queue without running. Destroy the engine only
// after other threads of yours have stopped calling the stand-ins.

#include <memory>

#include "engine/core/EngineSystem.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/AdScreen.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/MainThreadGate.h"
#include "engine/platform/PlatformClock.h"
#include "engine/platform/PlatformOptions.h"
#include "engine/platform/PublisherBridge.h"

namespace engine {

class Engine;

class PlatformService final : public EngineSystem {
public:
    explicit PlatformService(Engine& engine, const PlatformOptions& options = {});
    ~PlatformService() override;
    PlatformService(const PlatformService&) = delete;
    PlatformService& operator=(const PlatformService&) = delete;

    // Main thread. Applies to later requests; the clock mode is fixed when the service is made.
    void Configure(const PlatformOptions& options);
    const PlatformOptions& Options() const { return _options; }

    // Thread-safe, all of them.
    PublisherBridge& Bridge() { return *_bridge; }
    AdNetwork& Ads() { return *_ads; }
    AppStateNotifier& AppState() { return _ads->AppState(); }
    AdScreen& Screen() { return *_screen; }
    const PlatformClock& Clock() const { return *_clock; }
    // The phone's local date and time (tests set it).
    LocalClock& LocalTime() { return _localTime; }
    const std::shared_ptr<MainThreadGate>& Gate() const { return _gate; }
    // True on the bridge's or the ad SDK's thread.
    bool IsPlatformThread() const;

    void OnFrameStart() override;

private:
    Engine& _engine;
    PlatformOptions _options;
    std::shared_ptr<PlatformClock> _clock;
    LocalClock _localTime;
    std::shared_ptr<AdScreen> _screen;
    std::shared_ptr<MainThreadGate> _gate;
    std::unique_ptr<PublisherBridge> _bridge;
    std::shared_ptr<AdNetwork> _ads;  // shared: the ads it makes hold it weakly
};

}  // namespace engine
