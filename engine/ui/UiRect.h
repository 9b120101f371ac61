#pragma once
// Axis-aligned rectangles of the interface in screen pixels (origin bottom-left, y up).

#include <glm/vec2.hpp>

namespace engine {

struct UiRect {
    glm::vec2 min{0};
    glm::vec2 max{0};

    glm::vec2 Size() const { return max - min; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    // Edges included, so a press on a border between two touching buttons hits one of them.
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    friend bool operator==(const UiRect&, const UiRect&) = default;
};

// A laid-out rectangle and how many pixels one of its children's units covers on each axis
// (the canvas scale times every scale on the way down, its own included).
struct LayoutFrame {
    UiRect rect;
    glm::vec2 unitScale{1};
};

}  // namespace engine
