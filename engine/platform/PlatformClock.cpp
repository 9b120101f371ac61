/*
 * Keeps platform time in seconds, either stepped by AdvanceTo or measured on the steady clock
 * since construction.
 */
#include "engine/platform/PlatformClock.h"

#include <cassert>

namespace engine {

PlatformClock::PlatformClock(PlatformClockMode mode, double start)
    : _mode(mode), _origin(std::chrono::steady_clock::now()), _frameNow(start) {}

double PlatformClock::Now() const {
    if (_mode == PlatformClockMode::Frame) return _frameNow.load(std::memory_order_acquire);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _origin).count();
}

void PlatformClock::AdvanceTo(double seconds) {
    assert(_mode == PlatformClockMode::Frame && "AdvanceTo: a real-time platform clock moves by itself");
    // Separate load and store suffice because one thread advances the clock. Equal or earlier
    // times are ignored: after 2.0, a call with 1.5 leaves 2.0.
    if (seconds > _frameNow.load(std::memory_order_relaxed)) _frameNow.store(seconds, std::memory_order_release);
}

std::chrono::steady_clock::time_point PlatformClock::ToSteady(double seconds) const {
    return _origin + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

}  // namespace engine
