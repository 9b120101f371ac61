#include "engine/platform/PlatformService.h"

#include <cassert>

#include "engine/core/Engine.h"

namespace engine {

PlatformService::PlatformService(Engine& engine, const PlatformOptions& options)
    : _engine(engine), _options(options),
      _clock(std::make_shared<PlatformClock>(options.clock, engine.Clock().RealTime())),
      _screen(std::make_shared<AdScreen>(_clock)), _gate(std::make_shared<MainThreadGate>(engine.MainQueue())),
      _bridge(std::make_unique<PublisherBridge>(_clock, _screen, options)),
      _ads(std::make_shared<AdNetwork>(_clock, _screen, options)) {}

PlatformService::~PlatformService() {
    _gate->Close();
    _bridge->Shutdown();
    _ads->Shutdown();
    _screen->ForgetDismissals();
}

void PlatformService::Configure(const PlatformOptions& options) {
    assert(options.clock == _options.clock &&
           "PlatformService::Configure: the clock mode cannot change; install the platform before its first use");
    _options = options;
    _options.clock = _clock->Mode();
    _bridge->Configure(_options);
    _ads->Configure(_options);
}

bool PlatformService::IsPlatformThread() const {
    return _bridge->Worker().IsWorkerThread() || _ads->Worker().IsWorkerThread();
}

void PlatformService::OnFrameStart() {
    PlatformWorker& bridge = _bridge->Worker();
    PlatformWorker& ads = _ads->Worker();
    const bool onFrameLoop = bridge.Threading() == WorkerThreading::FrameLoop;
    if (_clock->Mode() != PlatformClockMode::Frame && !onFrameLoop) return;
    double now = _clock->Now();
    if (_clock->Mode() == PlatformClockMode::Frame) {
        now = _engine.Clock().RealTime();
        _clock->AdvanceTo(now);
    }
    // One thread at a time, always in this order, so a frame's reports never depend on which
    // thread got to the screen first. A report on one thread may make a request of the other; a
    // few rounds settle that, and work that keeps re-scheduling itself waits for the next frame.
    for (int round = 0; round < 8; ++round) {
        bridge.RunDueTasks(now);
        ads.RunDueTasks(now);
        if (!bridge.HasTasksDueBy(now) && !ads.HasTasksDueBy(now)) break;
    }
}

}  // namespace engine
