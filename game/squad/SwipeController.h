#pragma once
// SwipeController: turns the player's horizontal drag into a sideways speed. The finger's
// latest position (startPoint) is chased by a trailing point (endPoint) at endPointSpeed per
// second; their difference, in fractions of the screen width, is the swipe value, with a dead
// zone. So the squad slides while the finger moves and settles when it holds still. Called from
// the leader's physics step, so the trailing point moves by the physics step's time. A press
// that an interface control took (Input::PressClaimed) is no swipe.

#include <glm/vec3.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "game/core/Singleton.h"

namespace game {

class SwipeController : public Singleton<SwipeController> {
public:
    float swiperStopTolerance = 0.002f;
    float endPointSpeed = 8;

    glm::vec3 startPoint{0};
    glm::vec3 endPoint{0};
    float inputSpeed = 0;
    engine::Ref<engine::Camera> cam;

    static void Reflect(engine::TypeBuilder<SwipeController>& t);

    // (swipe value, 0, 0); zero while the pointer is not held.
    glm::vec3 CalculateDirection();
    float GetSwipeSpeed(float start, float end) const;

protected:
    void Start() override;

private:
    glm::vec3 ToViewport(const glm::vec2& screen) const;
};

}  // namespace game
