#pragma once
// FrameClock: the engine's time. Game time advances by the frame time times the time scale;
// real time by the frame time alone; physics runs fixed steps of game time.

#include <cstdint>

namespace engine {

class FrameClock {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kHeadlessFrameTime = 1.0f / 60.0f;
    static constexpr float kMaximumFrameTime = 0.1f;

    float DeltaTime() const { return _inFixedStep ? kFixedDeltaTime : _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
    // Game time since start; inside the physics phase, the time of the current step.
    double GameTime() const { return _inFixedStep ? _fixedTime : _time; }
    double RealTime() const { return _realTime; }
    uint64_t FrameCount() const { return _frameCount; }
    uint64_t FixedStepCount() const { return _fixedStepCount; }
    bool InFixedStep() const { return _inFixedStep; }

private:
    friend class CoreAccess;

    void BeginFrame(float realSeconds);
    bool NextFixedStep();
    void EndFixedSteps() { _inFixedStep = false; }

    double _time = 0;
    double _fixedTime = 0;
    double _realTime = 0;
    double _accumulator = 0;
    float _deltaTime = 0;
    float _unscaledDeltaTime = 0;
    float _timeScale = 1;
    uint64_t _frameCount = 0;
    uint64_t _fixedStepCount = 0;
    bool _inFixedStep = false;
};

}  // namespace engine
