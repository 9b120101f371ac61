#pragma once
// AdCloseGate: the press gate of every run, headless or windowed. While the ad stand-ins have a
// full-screen item up, presses go to it, not to the game: one on its close button
// (AdOverlayLayout) closes it, as a player would. The window's presses, the built-in player's
// and an input script's all meet it, so a replay closes the ads its recording closed.

#include <glm/vec2.hpp>

#include "engine/input/InputSystem.h"

namespace engine {
class Engine;
}

namespace app {

class AdCloseGate final : public engine::InputSystem::PressGate {
public:
    explicit AdCloseGate(engine::Engine& world);
    ~AdCloseGate();
    AdCloseGate(const AdCloseGate&) = delete;
    AdCloseGate& operator=(const AdCloseGate&) = delete;

private:
    // `position` in game-screen pixels.
    bool TakesPress(glm::vec2 position) override;

    engine::Engine& _world;
};

}  // namespace app
