#pragma once
// FramePacer: the frame time of a windowed run. It measures the real time between frames and
// hands the engine at most FrameClock::kMaximumFrameTime, so a stall (a dragged window, a
// debugger) costs the game a slow frame instead of a burst of physics steps. It also sleeps so
// that frames start no closer than 1/fps apart, where vsync does not hold the loop back.

#include <cstdint>

namespace app {

class FramePacer {
public:
    explicit FramePacer(int framesPerSecond);

    // Seconds since the previous call (the first call: one frame at the cap), capped.
    float NextFrameTime();
    // Sleeps out the rest of this frame's share of a second.
    void WaitForNextFrame();

private:
    uint64_t _frequency;
    uint64_t _period;  // counter ticks per frame at the cap
    uint64_t _frameStart = 0;
    bool _started = false;
};

}  // namespace app
