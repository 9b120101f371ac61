#include "app/FramePacer.h"

#include <algorithm>

#include <SDL.h>

#include "engine/core/FrameClock.h"

namespace app {

FramePacer::FramePacer(int framesPerSecond)
    : _frequency(SDL_GetPerformanceFrequency()), _period(_frequency / uint64_t(std::max(framesPerSecond, 1))) {}

float FramePacer::NextFrameTime() {
    const uint64_t now = SDL_GetPerformanceCounter();
    const uint64_t elapsed = _started ? now - _frameStart : _period;
    _started = true;
    _frameStart = now;
    return std::min(float(double(elapsed) / double(_frequency)), engine::FrameClock::kMaximumFrameTime);
}

void FramePacer::WaitForNextFrame() {
    const uint64_t due = _frameStart + _period;
    // Sleep for whole milliseconds short of the deadline, then spin the last stretch: sleeps
    // overshoot by up to a millisecond, which at 144 fps is a seventh of a frame.
    for (;;) {
        const uint64_t now = SDL_GetPerformanceCounter();
        if (now >= due) return;
        const uint64_t milliseconds = (due - now) * 1000 / _frequency;
        if (milliseconds >= 2)
            SDL_Delay(Uint32(milliseconds - 1));
        else
            SDL_Delay(0);
    }
}

}  // namespace app
