#pragma once
// ConfettiFall: the victory page's confetti. Each time its object is switched on, every child
// piece (a RectLayout anchored at the top-left corner) falls from just above the screen, one
// after another over `stagger` seconds, swaying from side to side and flipping (its width
// narrows and widens like a turning strip) and out at the bottom; with `loop` it comes in again
// from the top elsewhere, for as long as the page shows (an ad over the page's first seconds
// would otherwise hide the whole fall), else it stays below the screen. Where and how each piece falls follows from its place among the children, not from the
// game's random numbers, so a win never changes what a seed plays. Real time: it falls on a
// stopped game clock too.

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeBuilderFwd.h"

namespace game {

class ConfettiFall : public engine::Behaviour {
public:
    glm::vec2 screen{1080, 1920};  // canvas units the pieces fall across and through
    float fallSpeed = 700;         // canvas units a second
    float speedSpread = 0.35f;     // the slowest piece falls this share slower than the fastest
    float stagger = 1.2f;          // seconds between the first piece's start and the last's
    float sway = 45;               // canvas units either side
    float swayRate = 1.3f;         // swings a second
    float flipRate = 2;            // flips a second
    bool loop = true;

    static void Reflect(engine::TypeBuilder<ConfettiFall>& t);

    // True once every piece has left the bottom of the screen for good (never while looping).
    bool Done() const { return _done; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Place();

    float _elapsed = 0;
    bool _done = false;
};

}  // namespace game
