#include "game/squad/PlayerController.h"

#include "engine/core/SceneNode.h"
#include "engine/core/SceneObject.h"

namespace game {

namespace {

constexpr glm::vec3 kFacingTrack{0, 0, 1};
constexpr glm::vec3 kFacingCamera{0, 0, -1};
constexpr glm::vec3 kWorldUp{0, 1, 0};

}  // namespace

void PlayerController::Awake() {
    rigidControl = engine::Ref<engine::PhysicsBody>(Owner().GetComponent<engine::PhysicsBody>());
}

void PlayerController::DisableControl() {
    enableControl = false;
    StopMotion();
    Node().LookAt(kFacingCamera, kWorldUp);
}

void PlayerController::EnableControl() {
    enableControl = true;
    Node().LookAt(kFacingTrack, kWorldUp);
}

void PlayerController::Victory() {}

void PlayerController::Refresh(const glm::vec3& position) {
    StopMotion();
    Node().SetPosition(position);
    Node().LookAt(kFacingCamera, kWorldUp);
}

glm::vec3 PlayerController::GetPosition() const { return Node().Position(); }

void PlayerController::StopMotion() {
    if (engine::PhysicsBody* body = rigidControl.Get()) {
        body->velocity = glm::vec3(0);
        body->angularVelocity = glm::vec3(0);
    }
}

}  // namespace game
