#pragma once
// Timer: a frame-driven timer owned as a plain object. It never reads a clock: its owner calls
// Tick(deltaTime) every frame and reacts through OnTimerStart and OnTimerStop.

#include "engine/core/CallbackList.h"

namespace game {

class Timer {
public:
    explicit Timer(float value) : initialTime(value) {}
    virtual ~Timer() = default;

    float Time() const { return _time; }
    float InitialTime() const { return initialTime; }
    bool IsRunning() const { return _isRunning; }
    // Time / initialTime, unguarded: a zero-length timer gives NaN or infinity.
    float Progress() const { return _time / initialTime; }

    // Rewinds to initialTime; raises OnTimerStart only when it was stopped.
    void Start();
    // Raises OnTimerStop only when it was running.
    void Stop();
    // Switch the running flag without callbacks.
    void Resume() { _isRunning = true; }
    void Pause() { _isRunning = false; }

    virtual void Tick(float deltaTime) = 0;

    engine::CallbackList<> OnTimerStart;
    engine::CallbackList<> OnTimerStop;

protected:
    float initialTime;
    float _time = 0;
    bool _isRunning = false;
};

}  // namespace game
