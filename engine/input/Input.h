#pragma once
// Input: the primary pointer's state this frame. It changes only at the start of a frame, so
// every behaviour of a frame sees the same answer; the physics step sees the press and release
// edges latched until its next step runs. Positions are screen pixels with the origin at the
// bottom-left corner and y up, the same orientation as viewport coordinates:
// viewport = position / ScreenSize().

#include <glm/vec2.hpp>

#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerEvent.h"

namespace engine {

// Static facade over the current engine's InputSystem (created on first use).
struct Input {
    static InputSystem& System();
    // Went down (up) this frame; inside the physics phase, since the previous physics step.
    static bool GetPointerDown();
    static bool GetPointer();      // held at the end of this frame's events
    static bool GetPointerUp();
    static glm::vec2 PointerPosition();
    // The latest press went to an interface control (a button): not the world's to act on.
    static bool PressClaimed();
    static glm::ivec2 ScreenSize();
};

}  // namespace engine
