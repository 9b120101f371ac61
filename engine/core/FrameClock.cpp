#include "engine/core/FrameClock.h"

#include "engine/core/Engine.h"

namespace engine {

void FrameClock::BeginFrame(float realSeconds) {
    // A long stall (a breakpoint, a window drag) must not turn into a burst of physics steps.
    if (realSeconds < 0) realSeconds = 0;
    if (realSeconds > kMaximumFrameTime) realSeconds = kMaximumFrameTime;
    _unscaledDeltaTime = realSeconds;
    _deltaTime = realSeconds * _timeScale;
    _realTime += realSeconds;
    _time += _deltaTime;
    _accumulator += _deltaTime;
    ++_frameCount;
}

bool FrameClock::NextFixedStep() {
    // The tolerance keeps 0.02 s of accumulated 1/60 frames from missing a step to rounding.
    if (_accumulator + 1e-9 < kFixedDeltaTime) {
        _inFixedStep = false;
        return false;
    }
    _accumulator -= kFixedDeltaTime;
    _fixedTime += kFixedDeltaTime;
    ++_fixedStepCount;
    _inFixedStep = true;
    return true;
}

float Time::DeltaTime() { return Engine::Current().Clock().DeltaTime(); }
float Time::UnscaledDeltaTime() { return Engine::Current().Clock().UnscaledDeltaTime(); }
float Time::TimeScale() { return Engine::Current().Clock().TimeScale(); }
void Time::SetTimeScale(float scale) { Engine::Current().Clock().SetTimeScale(scale); }
float Time::GameTime() { return float(Engine::Current().Clock().GameTime()); }
float Time::RealTime() { return float(Engine::Current().Clock().RealTime()); }
uint64_t Time::FrameCount() { return Engine::Current().Clock().FrameCount(); }

}  // namespace engine
