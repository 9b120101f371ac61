#pragma once
// CountdownTimer: counts down from its length and stops itself (raising OnTimerStop) in the tick
// that reaches zero. Time is not clamped, so an overshooting tick leaves it below zero.

#include "game/core/Timer.h"

namespace game {

class CountdownTimer : public Timer {
public:
    explicit CountdownTimer(float value) : Timer(value) {}

    void Tick(float deltaTime) override;
    // Time <= 0; true for a new timer, whose Time is 0.
    bool IsFinished() const { return _time <= 0; }
    // Both rewind without touching the running state or raising anything.
    void Reset() { _time = initialTime; }
    void Reset(float newTime) {
        initialTime = newTime;
        _time = newTime;
    }
};

}  // namespace game
