#include "app/autoplay/PointerHand.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputSystem.h"

namespace app {

namespace {

constexpr int kTapFrames = 2;
// Found by watching the squad follow a drag: a drag across the whole screen moves it about four
// units, so a finger that moves a quarter of the screen a second per unit the squad is off
// closes the gap in about a quarter of a second without overshooting.
constexpr float kDragPerUnitOff = 1.1f;  // screen widths per second, per unit of track off the mark
constexpr float kFastestDrag = 3.0f;     // screen widths per second
constexpr float kStartOff = 0.3f;        // units off the mark that make the finger press
constexpr float kCloseEnough = 0.12f;    // units off the mark at which it lets go
constexpr float kDragHeight = 0.3f;      // of the screen height, above the bottom
constexpr float kEdge = 0.08f;           // of the screen width: nearer the edge, start again

}  // namespace

void PointerHand::Tick() {
    if (_tapFramesLeft == 0) return;
    if (--_tapFramesLeft == 0) Up();
}

void PointerHand::Tap(glm::vec2 at) {
    if (Tapping()) return;
    if (_held) Up();
    Down(at);
    _tapFramesLeft = kTapFrames;
}

void PointerHand::LetGo() {
    if (_held && !Tapping()) Up();
}

void PointerHand::Steer(float squadX, float targetX, float deltaTime) {
    if (Tapping()) return;
    const float off = targetX - squadX;
    const glm::vec2 screen(_input.ScreenSize());
    if (!_held) {
        if (std::fabs(off) >= kStartOff) Down({screen.x * 0.5f, screen.y * kDragHeight});
        return;
    }
    if (std::fabs(off) < kCloseEnough) {
        Up();
        return;
    }
    const float speed = std::clamp(off * kDragPerUnitOff, -kFastestDrag, kFastestDrag);
    const float x = _at.x + speed * deltaTime * screen.x;
    if (x < screen.x * kEdge || x > screen.x * (1 - kEdge)) {
        Up();
        return;
    }
    Move({x, _at.y});
}

void PointerHand::Down(glm::vec2 at) {
    _input.QueuePointerEvent(engine::PointerEventType::Down, at);
    _held = true;
    _at = at;
}

void PointerHand::Move(glm::vec2 at) {
    _input.QueuePointerEvent(engine::PointerEventType::Move, at);
    _at = at;
}

void PointerHand::Up() {
    _input.QueuePointerEvent(engine::PointerEventType::Up, _at);
    _held = false;
}

}  // namespace app
