#pragma once
// StopwatchTimer: counts time up while running.

#include "game/core/Timer.h"

namespace game {

class StopwatchTimer : public Timer {
public:
    StopwatchTimer() : Timer(0) {}

    void Tick(float deltaTime) override {
        if (_isRunning) _time += deltaTime;
    }
    void Reset() { _time = 0; }
    float GetTime() const { return _time; }
};

}  // namespace game
