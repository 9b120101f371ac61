#pragma once
// What the player sees of the interface: which page is up, where its buttons are on the screen
// (and whether they are there to be pressed: shown in full, settled, not covered), what the
// upgrade buttons ask and how many coins the counter shows; and whether an ad covers it all.

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Object.h"

namespace app {

enum class PageKind { None, MainMenu, InGame, Victory, GameOver };

struct ButtonSpot {
    bool ready = false;       // on screen, in full, and it would take the press (ScreenReader::OnTop
                              // tells whether anything covers it)
    glm::vec2 centre{0};      // screen pixels, origin bottom-left
    engine::ObjectId id;      // which button, to tell one from another across frames
};

struct UpgradeSpot {
    std::string stat;              // which stat the button sells, in the panel's order
    ButtonSpot button;
    std::optional<double> price;   // the coin price shown; none for a video offer or the maximum
};

struct PageView {
    PageKind kind = PageKind::None;
    bool adShowing = false;
    ButtonSpot play;
    ButtonSpot tapToStart;
    ButtonSpot claim;
    ButtonSpot video;
    std::vector<UpgradeSpot> upgrades;
    std::optional<double> coins;  // the page's coin counter
};

}  // namespace app
