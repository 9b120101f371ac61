#pragma once
// PlatformClock: the time the platform stand-ins schedule their reports on, shared by their
// threads. In frame mode it stands still between frames and the platform service moves it to
// the engine's real time at each frame start; in real mode it is the wall clock.

#include <atomic>
#include <chrono>

#include "engine/platform/PlatformOptions.h"

namespace engine {

class PlatformClock {
public:
    // `start` is where frame time begins (the engine's real time when the platform was made).
    explicit PlatformClock(PlatformClockMode mode, double start = 0);

    PlatformClockMode Mode() const { return _mode; }
    // Seconds; any thread.
    double Now() const;
    // Frame mode only (main thread): never moves back.
    void AdvanceTo(double seconds);
    // Real mode: the wall-clock moment at which Now() reaches `seconds`.
    std::chrono::steady_clock::time_point ToSteady(double seconds) const;

private:
    const PlatformClockMode _mode;
    const std::chrono::steady_clock::time_point _origin;
    std::atomic<double> _frameNow;
};

}  // namespace engine
