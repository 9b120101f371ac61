#include "game/combat/MissileMover.h"

namespace game {

void MissileMover::AddForce(const glm::vec3& direction) {
    if (engine::PhysicsBody* body = Body()) body->AddForce(direction);
}

}  // namespace game
