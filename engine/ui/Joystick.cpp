/*
 * Turns a drag into a direction value of length up to 1 and moves the handle to match. A press
 * fixes the centre and half size that Track measures later drags against, and Release returns the
 * value to zero on release, cancel or disable.
 */
#include "engine/ui/Joystick.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

namespace engine {

RectLayout* Joystick::Background() const {
    if (RectLayout* set = background.Get()) return set;
    return GetComponent<RectLayout>();
}

void Joystick::SetValue(glm::vec2 value) {
    _value = value;
    MoveHandle();
}

void Joystick::OnPointerDown(glm::vec2 position) {
    RectLayout* ring = Background();
    if (!ring) return;
    if (mode == JoystickMode::Floating) ring->SetScreenPosition(position);
    // Read after a floating ring has moved under the press, so the rectangle is the one now shown.
    const UiRect rect = ring->ScreenRect();
    _center = mode == JoystickMode::Floating ? position : rect.Center();
    _halfSize = rect.Size() * 0.5f;
    _dragging = true;
    Track(position);
    onPointerDown.Invoke();
}

void Joystick::OnPointerDrag(glm::vec2 position) {
    if (_dragging) Track(position);
}

void Joystick::OnPointerUp(glm::vec2, bool) {
    if (!_dragging) return;
    // Released before the event, so listeners read a zero value. A press ended earlier by cancel
    // or disable raises no event here.
    Release();
    onPointerUp.Invoke();
}

void Joystick::OnPointerCancel() { Release(); }

void Joystick::OnDisable() { Release(); }

void Joystick::Track(glm::vec2 position) {
    glm::vec2 value{0};
    if (_halfSize.x > 0) value.x = (position.x - _center.x) / _halfSize.x;
    if (_halfSize.y > 0) value.y = (position.y - _center.y) / _halfSize.y;
    // The unused axis is cleared before the length is taken; otherwise an offset of (1, 1) on a
    // horizontal stick would give 0.71 instead of 1.
    if (axis == JoystickAxis::Horizontal) value.y = 0;
    if (axis == JoystickAxis::Vertical) value.x = 0;
    const float length = std::sqrt(value.x * value.x + value.y * value.y);
    // With a half size of 100, a 150 pixel pull gives 1.5 and is cut to 1.
    if (length <= deadZone)
        value = {0, 0};
    else if (length > 1)
        value /= length;
    _value = value;
    MoveHandle();
}

void Joystick::MoveHandle() {
    RectLayout* knob = handle.Get();
    RectLayout* ring = Background();
    if (!knob || !ring) return;
    knob->anchoredPosition = _value * ring->Size() * 0.5f * handleRange;
}

void Joystick::Release() {
    _dragging = false;
    _value = {0, 0};
    MoveHandle();
}

void Joystick::Reflect(TypeBuilder<Joystick>& t) {
    t.Field("mode", &Joystick::mode)
        .Field("axis", &Joystick::axis)
        .Field("deadZone", &Joystick::deadZone).Range(0, 1e5)
        .Field("handleRange", &Joystick::handleRange).Range(0, 1e5)
        .Field("background", &Joystick::background)
        .Field("handle", &Joystick::handle)
        .Field("onPointerDown", &Joystick::onPointerDown)
        .Field("onPointerUp", &Joystick::onPointerUp);
}

}  // namespace engine

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<engine::Joystick>;
