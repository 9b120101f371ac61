#include "game/squad/SwipeController.h"

#include <cmath>

#include <glm/common.hpp>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/reflect/Reflect.h"

namespace game {

void SwipeController::Start() {
    cam = engine::Ref<engine::Camera>(engine::Camera::Main());
    endPoint = glm::vec3(0);
}

float SwipeController::GetSwipeSpeed(float start, float end) const {
    const float difference = start - end;
    return std::fabs(difference) > swiperStopTolerance ? difference : 0.0f;
}

glm::vec3 SwipeController::ToViewport(const glm::vec2& screen) const {
    if (const engine::Camera* camera = cam.Get())
        return camera->ScreenToViewportPoint({screen.x, screen.y, camera->nearClipPlane});
    // Without a camera the input's own screen still gives fractions of the width.
    const glm::vec2 size = glm::vec2(engine::Input::ScreenSize());
    return {screen.x / size.x, screen.y / size.y, 0};
}

glm::vec3 SwipeController::CalculateDirection() {
    // A press that a button took is the button's: the finger sliding on it must not steer.
    if (engine::Input::PressClaimed()) return glm::vec3(0);
    if (engine::Input::GetPointerDown()) {
        startPoint = ToViewport(engine::Input::PointerPosition());
        endPoint = startPoint;
    }
    if (!engine::Input::GetPointer()) return glm::vec3(0);
    startPoint = ToViewport(engine::Input::PointerPosition());
    inputSpeed = GetSwipeSpeed(startPoint.x, endPoint.x);
    const float follow = glm::clamp(endPointSpeed * engine::Time::DeltaTime(), 0.0f, 1.0f);
    endPoint += (startPoint - endPoint) * follow;
    return {inputSpeed, 0, 0};
}

void SwipeController::Reflect(engine::TypeBuilder<SwipeController>& t) {
    t.Field("swiperStopTolerance", &SwipeController::swiperStopTolerance).Range(0, 1e5)
        .Field("endPointSpeed", &SwipeController::endPointSpeed).Range(0, 1e6);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::SwipeController>;
