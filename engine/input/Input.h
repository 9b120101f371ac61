#pragma once
// Input: the primary pointer's state this frame. It changes only at the start of a frame, so
// every behaviour of a frame sees the same answer. Positions are screen pixels with the origin
// at the bottom-left corner and y up, the same orientation as viewport coordinates:
// viewport = position / ScreenSize().

#include <glm/vec2.hpp>

#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerEvent.h"

namespace engine {

// Static facade over the current engine's InputSystem (created on first use).
struct Input {
    static InputSystem& System();
    static bool GetPointerDown();  // went down this frame
    static bool GetPointer();      // held at the end of this frame's events
    static bool GetPointerUp();    // went up this frame
    static glm::vec2 PointerPosition();
    static glm::ivec2 ScreenSize();
};

}  // namespace engine
