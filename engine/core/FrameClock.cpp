#include "engine/core/FrameClock.h"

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

}  // namespace engine
