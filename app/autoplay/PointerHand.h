#pragma once
// PointerHand: the player's finger. It presses, drags and lets go through the same input path
// as a mouse in the window or an input script: events queued for the next frame, in the input
// system's screen pixels. A tap is a press and, two frames later, a release at the same spot;
// steering is a drag across the lower part of the screen that moves as fast as the squad is
// off its mark, let go when the squad is there, and started again in the middle when the
// finger nears the edge of the screen.

#include <glm/vec2.hpp>

namespace engine {
class InputSystem;
}

namespace app {

class PointerHand {
public:
    explicit PointerHand(engine::InputSystem& input) : _input(input) {}

    // Once a frame, before anything is asked of the hand.
    void Tick();
    // Ignored while a tap is under way; a drag is let go first.
    void Tap(glm::vec2 at);
    void Steer(float squadX, float targetX, float deltaTime);
    void LetGo();
    bool Tapping() const { return _tapFramesLeft > 0; }
    bool Held() const { return _held; }

private:
    void Down(glm::vec2 at);
    void Move(glm::vec2 at);
    void Up();

    engine::InputSystem& _input;
    bool _held = false;
    glm::vec2 _at{0};
    int _tapFramesLeft = 0;
};

}  // namespace app
