#pragma once
// Time: the static facade over the current engine's clock (frame time, game and real time, the
// time scale). Inside the physics phase DeltaTime() is the fixed step.

#include <cstdint>

#include "engine/core/FrameClock.h"

namespace engine {

struct Time {
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime() { return FrameClock::kFixedDeltaTime; }
    static float TimeScale();
    static void SetTimeScale(float scale);
    static float GameTime();
    static float RealTime();
    static uint64_t FrameCount();
    // The clock itself, for code that needs its double-precision times.
    static const FrameClock& Clock();
};

}  // namespace engine
