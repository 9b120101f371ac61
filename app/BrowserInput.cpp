/*
 * Turns the browser's mouse, touch and tab events into the engine's single pointer. The C
 * callbacks get the object back from their user pointer and call Mouse, Touch or Visible; the
 * first two let one press at a time through to Pointer, which scales the point to game pixels and
 * queues it. _press records who holds the pointer, and input from another source is dropped until
 * that press ends.
 */
#include "app/BrowserInput.h"

#include <emscripten/html5.h>

#include "engine/core/Engine.h"
#include "engine/platform/AdOverlayLayout.h"
#include "engine/platform/Platform.h"
#include "engine/render/Window.h"

namespace app {

namespace {

constexpr const char* kCanvas = "#canvas";

EM_BOOL OnMouse(int eventType, const EmscriptenMouseEvent* event, void* user) {
    // A move event reports button 0 too, so this drops the presses and releases of other buttons,
    // not moves.
    if (event->button != 0) return EM_FALSE;
    auto type = engine::PointerEventType::Move;
    if (eventType == EMSCRIPTEN_EVENT_MOUSEDOWN) type = engine::PointerEventType::Down;
    if (eventType == EMSCRIPTEN_EVENT_MOUSEUP) type = engine::PointerEventType::Up;
    static_cast<BrowserInput*>(user)->Mouse(int(type), {float(event->targetX), float(event->targetY)});
    return EM_TRUE;
}

EM_BOOL OnTouch(int eventType, const EmscriptenTouchEvent* event, void* user) {
    auto type = engine::PointerEventType::Move;
    if (eventType == EMSCRIPTEN_EVENT_TOUCHSTART) type = engine::PointerEventType::Down;
    if (eventType == EMSCRIPTEN_EVENT_TOUCHEND || eventType == EMSCRIPTEN_EVENT_TOUCHCANCEL)
        type = engine::PointerEventType::Up;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        // The list also holds fingers that did not cause this event; without this test a resting
        // finger would repeat as a Down or an Up.
        if (!touch.isChanged) continue;
        static_cast<BrowserInput*>(user)->Touch(int(type), touch.identifier,
                                                {float(touch.targetX), float(touch.targetY)});
    }
    return EM_TRUE;  // no scroll, no zoom, no copied mouse events
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* user) {
    static_cast<BrowserInput*>(user)->Visible(!event->hidden);
    return EM_FALSE;
}

}  // namespace

BrowserInput::BrowserInput(engine::Engine& world, const engine::Window& window) : _world(world), _window(window) {
    engine::InputSystem::Of(_world).SetPressGate(this);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(kCanvas, this, EM_TRUE, OnMouse);
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibility);
}

BrowserInput::~BrowserInput() {
    // The listeners hold a raw pointer to this object, so they must go before it does; the call
    // removes every listener set through the HTML5 API, not just these.
    emscripten_html5_remove_all_event_listeners();
    engine::InputSystem::Of(_world).RemovePressGate(this);
}

void BrowserInput::Pointer(int type, glm::vec2 point) {
    // Kept even when the viewport is empty and nothing is queued, since Visible releases a held
    // press at this point.
    _last = point;
    const engine::Viewport game = _window.GameViewport();
    if (game.width <= 0 || game.height <= 0) return;
    const glm::vec2 screen(engine::InputSystem::Of(_world).ScreenSize());
    // A game viewport 540 pixels wide under a screen 1080 wide gives a scale of 2 across.
    const glm::vec2 scale = screen / glm::vec2(float(game.width), float(game.height));
    engine::InputSystem::Of(_world).QueuePointerEvent(engine::PointerEventType(type), _window.ToGameScreen(point) * scale);
}

void BrowserInput::Mouse(int type, glm::vec2 point) {
    const auto event = engine::PointerEventType(type);
    if (event == engine::PointerEventType::Down) {
        if (_press != Press::None) return;
        _press = Press::Mouse;
    } else if (_press != Press::Mouse) {
        // Moves with no mouse press held end here, so hovering queues nothing.
        return;
    } else if (event == engine::PointerEventType::Up) {
        _press = Press::None;
    }
    Pointer(type, point);
}

void BrowserInput::Touch(int type, long identifier, glm::vec2 point) {
    const auto event = engine::PointerEventType(type);
    if (event == engine::PointerEventType::Down) {
        if (_press != Press::None) return;  // only the first finger steers
        _press = Press::Finger;
        _finger = identifier;
    } else if (_press != Press::Finger || identifier != _finger) {
        // With finger 7 down, finger 9's events stop here; once 7 lifts, 9 must lift and touch
        // again to steer.
        return;
    } else if (event == engine::PointerEventType::Up) {
        _press = Press::None;
    }
    Pointer(type, point);
}

bool BrowserInput::TakesPress(glm::vec2 position) {
    engine::AdScreen& screen = engine::Platform::Service().Screen();
    if (screen.State().overlay == engine::OverlayKind::None) return false;
    const glm::vec2 size(engine::InputSystem::Of(_world).ScreenSize());
    if (engine::AdOverlayLayout::CloseButton(size).Contains(position)) screen.Dismiss();
    return true;
}

void BrowserInput::Visible(bool visible) {
    // A hidden page may not get the release, so one is queued here; a late Up then finds no press
    // held and is dropped.
    if (!visible && _press != Press::None) {
        Pointer(int(engine::PointerEventType::Up), _last);
        _press = Press::None;
    }
    engine::Platform::Service().AppState().Notify(visible ? engine::AppState::Foreground : engine::AppState::Background);
    if (onVisibility) onVisibility(visible);
}

}  // namespace app
