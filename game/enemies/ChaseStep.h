#pragma once
// One chase step of a monster or the boss: turn part of the way towards facing `lookTarget`
// and walk towards `moveTarget` without passing it.

#include <glm/vec3.hpp>

namespace engine {
class SceneNode;
}

namespace game {

// The turn blends the node's rotation linearly (then normalises it) towards the rotation that
// looks from the node at `lookTarget` with world up, by `turnFactor` limited to 1; no turn when
// the node stands on `lookTarget`. The walk covers at most `maxStep`.
void ChaseStep(engine::SceneNode& node, const glm::vec3& lookTarget, const glm::vec3& moveTarget, float turnFactor,
               float maxStep);

}  // namespace game
