/*
 * Computes overlay rectangles from the screen size alone, in pixels with y up, keeping no state.
 */
#include "engine/platform/AdOverlayLayout.h"

#include <algorithm>

namespace engine {

OverlayRect AdOverlayLayout::CloseButton(glm::vec2 screen) {
    // At 1080 pixels wide the side is 118.8; the floor of 24 takes over below about 218.
    const float side = std::max(24.0f, screen.x * 0.11f);
    const float margin = screen.x * 0.04f;
    const glm::vec2 max(screen.x - margin, screen.y - margin);
    return {max - glm::vec2(side), max};
}

OverlayRect AdOverlayLayout::Card(glm::vec2 screen) {
    const glm::vec2 half(screen.x * 0.42f, screen.y * 0.16f);
    const glm::vec2 centre = screen * 0.5f;
    return {centre - half, centre + half};
}

OverlayRect AdOverlayLayout::Banner(glm::vec2 screen, AdSize size, AdPosition position) {
    const float unit = screen.x / kScreenWidthInUnits;
    // The full-width marker is -1, so it is tested before scaling. On a 1080 pixel screen a unit
    // is 3 pixels, making a 320x50 strip 960x150 with left at 60.
    const float width = size.width == AdSize::kFullWidth ? screen.x : std::min(screen.x, float(size.width) * unit);
    const float height = std::min(screen.y, float(size.height) * unit);
    const float left = (screen.x - width) * 0.5f;
    if (position == AdPosition::Top) return {{left, screen.y - height}, {left + width, screen.y}};
    return {{left, 0}, {left + width, height}};
}

}  // namespace engine
