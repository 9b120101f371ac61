/*
 * Hands a launch force to the missile's body, doing nothing when either is absent.
 */
#include "game/combat/MissileMover.h"

namespace game {

void MissileMover::AddForce(const glm::vec3& direction) {
    if (Missile* flying = missile.Get())
        if (engine::PhysicsBody* body = flying->Rigid()) body->AddForce(direction);
}

}  // namespace game
