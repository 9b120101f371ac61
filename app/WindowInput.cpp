/*
 * Turns SDL events into the engine's pointer events and app state changes. Pump drains the queue
 * through Handle, which lets one mouse button or finger own the press at a time and passes its
 * events to Pointer, which maps them and queues them. The owner is held in _press, so moves and
 * releases from anything else are ignored until it is None again.
 */
#include "app/WindowInput.h"

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Platform.h"
#include "engine/render/Window.h"

namespace app {

WindowInput::WindowInput(engine::Engine& world, const engine::Window& window) : _world(world), _window(window) {}

WindowInput::~WindowInput() = default;

bool WindowInput::Pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
    return !_quit;
}

glm::vec2 WindowInput::ToScreen(glm::vec2 windowPoint) const {
    const engine::Viewport game = _window.GameViewport();
    const glm::vec2 screen(engine::InputSystem::Of(_world).ScreenSize());
    // With a 540x960 viewport and a 1080x1920 screen the scale is 2, so game point (100, 200)
    // becomes (200, 400). Both viewport sides must be non-zero, which Pointer checks before
    // calling.
    const glm::vec2 scale = screen / glm::vec2(float(game.width), float(game.height));
    return _window.ToGameScreen(windowPoint) * scale;
}

void WindowInput::Pointer(int type, glm::vec2 windowPoint) {
    // Stored before the size check, so a release forced by Focus uses the newest position even if
    // this event is dropped.
    _last = windowPoint;
    const engine::Viewport game = _window.GameViewport();
    if (game.width <= 0 || game.height <= 0) return;
    engine::InputSystem::Of(_world).QueuePointerEvent(engine::PointerEventType(type), ToScreen(windowPoint));
}

void WindowInput::Focus(bool gained) {
    // A press cannot survive the window losing the pointer: release it where it was.
    if (!gained && _press != Press::None) {
        // The Up is queued before the Background notice. Clearing _press afterwards means a second
        // loss, or the real button release arriving later, sends no second Up.
        Pointer(int(engine::PointerEventType::Up), _last);
        _press = Press::None;
    }
    engine::Platform::Service().AppState().Notify(gained ? engine::AppState::Foreground : engine::AppState::Background);
}

void WindowInput::Handle(const SDL_Event& event) {
    using engine::PointerEventType;
    const glm::vec2 windowSize(_window.WindowSize());
    switch (event.type) {
        case SDL_QUIT:
            _quit = true;
            break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_ESCAPE) _quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Focus(false);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Focus(true);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            Focus(false);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            Focus(true);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL marks mouse events made from touches with this id; the finger cases below
            // already handle those touches.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            if (_press != Press::None) break;
            _press = Press::Mouse;
            Pointer(int(PointerEventType::Down), {float(event.button.x), float(event.button.y)});
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || _press != Press::Mouse) break;
            Pointer(int(PointerEventType::Move), {float(event.motion.x), float(event.motion.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            if (_press != Press::Mouse) break;
            _press = Press::None;
            Pointer(int(PointerEventType::Up), {float(event.button.x), float(event.button.y)});
            break;
        case SDL_FINGERDOWN:
            if (_press != Press::None) break;  // only the first finger steers
            _press = Press::Finger;
            _finger = event.tfinger.fingerId;
            // SDL gives finger positions as fractions of the window, so (0.5, 0.25) in an 800x600
            // window becomes (400, 150), the same units as the mouse.
            Pointer(int(PointerEventType::Down), glm::vec2(event.tfinger.x, event.tfinger.y) * windowSize);
            break;
        case SDL_FINGERMOTION:
            // A second finger has another id, so its movement cannot drag the pointer away from
            // the first.
            if (_press != Press::Finger || event.tfinger.fingerId != _finger) break;
            Pointer(int(PointerEventType::Move), glm::vec2(event.tfinger.x, event.tfinger.y) * windowSize);
            break;
        case SDL_FINGERUP:
            if (_press != Press::Finger || event.tfinger.fingerId != _finger) break;
            _press = Press::None;
            Pointer(int(PointerEventType::Up), glm::vec2(event.tfinger.x, event.tfinger.y) * windowSize);
            break;
        default:
            break;
    }
}

}  // namespace app
