/*
 * Turns and walks one node from a single reading of its position, so the turn does not affect the
 * walk.
 */
#include "game/enemies/ChaseStep.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Mathf.h"
#include "engine/core/Rotation.h"
#include "engine/core/SceneNode.h"

namespace game {

void ChaseStep(engine::SceneNode& node, const glm::vec3& lookTarget, const glm::vec3& moveTarget, float turnFactor,
               float maxStep) {
    const glm::vec3 position = node.Position();
    const glm::vec3 offset = lookTarget - position;
    // A zero offset has no direction, and normalising it would put NaN into the rotation.
    if (glm::dot(offset, offset) > 0) {
        const glm::quat from = node.Rotation();
        glm::quat to = engine::LookRotation(glm::normalize(offset), engine::kUp);
        // q and -q are the same rotation: blend along the shorter way.
        if (glm::dot(from, to) < 0) to = -to;
        // A factor of 0.1 turns a tenth of the way; a long frame giving 1.5 is cut to 1, so the
        // blend cannot overshoot.
        const float t = std::clamp(turnFactor, 0.0f, 1.0f);
        node.SetRotation(glm::normalize(from * (1 - t) + to * t));
    }
    node.SetPosition(engine::Mathf::MoveTowards(position, moveTarget, maxStep));
}

}  // namespace game
