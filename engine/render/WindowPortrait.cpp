// The window's portrait layout, the same on every back end.
#include "engine/render/Window.h"

#include <algorithm>
#include <cstdint>

namespace engine {

// A 1920x1080 drawable is wider than 9:16, so height stays 1080, width is 1080 * 9 / 16 = 607 and
// x is (1920 - 607) / 2 = 656. An empty drawable gives an all-zero viewport.
Viewport Window::FitPortrait(glm::ivec2 drawable) {
    if (drawable.x <= 0 || drawable.y <= 0) return {};
    Viewport area;
    // Wider than 9:16 keeps the full height; narrower keeps the full width.
    if (int64_t(drawable.x) * kPortraitHeight >= int64_t(drawable.y) * kPortraitWidth) {
        area.height = drawable.y;
        // The products are 64-bit so large sizes cannot overflow; a sliver still gets one pixel.
        area.width = std::max(1, int(int64_t(drawable.y) * kPortraitWidth / kPortraitHeight));
    } else {
        area.width = drawable.x;
        area.height = std::max(1, int(int64_t(drawable.x) * kPortraitHeight / kPortraitWidth));
    }
    area.x = (drawable.x - area.width) / 2;
    area.y = (drawable.y - area.height) / 2;
    return area;
}

glm::vec2 Window::ToGameScreen(glm::vec2 windowPoint) const {
    const glm::ivec2 window = WindowSize();
    const glm::ivec2 drawable = DrawableSize();
    const glm::vec2 scale = window.x > 0 && window.y > 0 ? glm::vec2(drawable) / glm::vec2(window) : glm::vec2(1);
    const glm::vec2 pixel = windowPoint * scale;
    const Viewport area = FitPortrait(drawable);
    // Flips y. Points in the letterbox come out negative or beyond the viewport's size.
    return {pixel.x - float(area.x), float(drawable.y) - pixel.y - float(area.y)};
}

}  // namespace engine
