/*
 * Follows the system clock until a time is stored; the flag is written after the ticks, so a
 * reader that sees it set finds a stored time.
 */
#include "engine/platform/LocalClock.h"

namespace engine {

LocalClock::TimePoint LocalClock::Now() const {
    if (!_set.load(std::memory_order_acquire)) return std::chrono::system_clock::now();
    return TimePoint(Duration(_setTicks.load(std::memory_order_acquire)));
}

void LocalClock::Set(TimePoint now) {
    _setTicks.store(now.time_since_epoch().count(), std::memory_order_release);
    _set.store(true, std::memory_order_release);
}

void LocalClock::Advance(Duration by) { Set(Now() + by); }

}  // namespace engine
