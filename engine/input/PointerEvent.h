#pragma once
// One change of the primary pointer, as the window or a script reports it.

#include <glm/vec2.hpp>

namespace engine {

enum class PointerEventType { Down, Move, Up };

struct PointerEvent {
    PointerEventType type = PointerEventType::Move;
    // Screen pixels, origin at the bottom-left corner, y up (the window's top-down y is flipped
    // by whoever queues the event).
    glm::vec2 position{0};

    friend bool operator==(const PointerEvent&, const PointerEvent&) = default;
};

}  // namespace engine
