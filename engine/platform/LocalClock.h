#pragma once
// LocalClock: the phone's local date and time, as the ad SDK's callers read it (an app-open ad
// goes stale some hours after it loaded). It follows the system clock until a test sets it;
// from then on it stands where it was set and moves only when told, so "four hours later" is a
// call, not a wait. Any thread.

#include <atomic>
#include <chrono>

namespace engine {

class LocalClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using Duration = std::chrono::system_clock::duration;

    TimePoint Now() const;
    // Stops following the system clock.
    void Set(TimePoint now);
    // From wherever it reads now (the system time if it was never set).
    void Advance(Duration by);
    bool IsSet() const { return _set.load(std::memory_order_acquire); }

private:
    std::atomic<bool> _set{false};
    std::atomic<Duration::rep> _setTicks{0};  // since the system clock's epoch, while _set
};

}  // namespace engine
