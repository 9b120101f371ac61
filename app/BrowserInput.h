#pragma once
// BrowserInput: the page's pointer events for a browser run. The left mouse button and the
// first finger drive the engine's pointer, as in the desktop window; touches are claimed
// (preventDefault) so the page never scrolls or zooms under a swipe, which also stops the
// browser's copies of them as mouse events. Presses go through the same press gate: while a
// full-screen ad is up, they go to it. A hidden tab sends the app to the background for the ad
// SDK and its return brings it back, like the desktop window's focus.

#include <functional>

#include <glm/vec2.hpp>

#include "engine/input/InputSystem.h"

namespace engine {
class Engine;
class Window;
}  // namespace engine

namespace app {

class BrowserInput final : public engine::InputSystem::PressGate {
public:
    BrowserInput(engine::Engine& world, const engine::Window& window);
    ~BrowserInput();
    BrowserInput(const BrowserInput&) = delete;
    BrowserInput& operator=(const BrowserInput&) = delete;

    // Canvas units (CSS pixels from its top-left).
    void Mouse(int type, glm::vec2 point);
    void Touch(int type, long identifier, glm::vec2 point);
    void Visible(bool visible);
    // Called after the app state changed with the tab's visibility (the run pauses its loop).
    std::function<void(bool visible)> onVisibility;

private:
    enum class Press { None, Mouse, Finger };

    bool TakesPress(glm::vec2 position) override;
    void Pointer(int type, glm::vec2 point);

    engine::Engine& _world;
    const engine::Window& _window;
    Press _press = Press::None;
    long _finger = 0;
    glm::vec2 _last{0};
};

}  // namespace app
