#pragma once
// WindowInput: the SDL event pump of a windowed run. The left mouse button and the first
// finger on a touch screen drive the engine's pointer (touches also arrive as mouse events
// from SDL; those copies are dropped). Positions are mapped into the game screen: the
// letterboxed game viewport, origin bottom-left, scaled into the screen size the input system
// works in. Losing the window's focus sends the app to the background for the ad SDK, gaining
// it brings the app back; Escape and the close button ask the run to quit. A press meets the
// run's AdCloseGate like every other, so a full-screen ad takes it.

#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/input/InputSystem.h"

union SDL_Event;

namespace engine {
class Engine;
class Window;
}  // namespace engine

namespace app {

class WindowInput final {
public:
    WindowInput(engine::Engine& world, const engine::Window& window);
    ~WindowInput();
    WindowInput(const WindowInput&) = delete;
    WindowInput& operator=(const WindowInput&) = delete;

    // Handles every pending event. False once the player asked to quit.
    bool Pump();
    void Handle(const SDL_Event& event);
    bool QuitRequested() const { return _quit; }

private:
    enum class Press { None, Mouse, Finger };

    glm::vec2 ToScreen(glm::vec2 windowPoint) const;

    void Pointer(int type, glm::vec2 windowPoint);  // engine::PointerEventType
    void Focus(bool gained);

    engine::Engine& _world;
    const engine::Window& _window;
    Press _press = Press::None;
    int64_t _finger = 0;  // SDL_FingerID of the press, while a finger holds it
    glm::vec2 _last{0};   // window units of the latest pointer event
    bool _quit = false;
};

}  // namespace app
