#pragma once
// AdOverlayLayout: where the stand-ins' overlays sit on the game screen, shared by the renderer
// that draws them and the window input that lets the player close one, so the close button is
// hit where it is drawn. Screen pixels, origin bottom-left, y up (the input system's screen).

#include <glm/vec2.hpp>

#include "engine/platform/AdTypes.h"

namespace engine {

struct OverlayRect {
    glm::vec2 min{0};
    glm::vec2 max{0};
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
};

struct AdOverlayLayout {
    // A phone is this many density-independent units wide: banner sizes are in them.
    static constexpr float kScreenWidthInUnits = 360;

    // The round close button in the top-right corner of a full-screen item.
    static OverlayRect CloseButton(glm::vec2 screen);
    // The middle of a full-screen item, where its kind and countdown are written.
    static OverlayRect Card(glm::vec2 screen);
    // A banner strip of `size` at `position`; a full-width strip spans the screen.
    static OverlayRect Banner(glm::vec2 screen, AdSize size, AdPosition position);
    // The publisher bridge's banner: a standard strip at the bottom.
    static OverlayRect BridgeBanner(glm::vec2 screen) { return Banner(screen, AdSize::Banner(), AdPosition::Bottom); }
};

}  // namespace engine
