/*
 * Keeps a body's x within halfWidth of 0 on each physics step, first pulling back a position
 * already outside, then trimming sideways velocity that would cross the edge.
 */
#include "game/squad/StayOnTrack.h"

#include <glm/common.hpp>

#include "engine/core/SceneNode.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace game {

void StayOnTrack::Awake() { _body = engine::Ref<engine::PhysicsBody>(Owner().GetComponent<engine::PhysicsBody>()); }

void StayOnTrack::FixedUpdate() {
    engine::PhysicsBody* body = _body.Get();
    if (!body) return;
    glm::vec3 position = Node().Position();
    if (position.x > halfWidth || position.x < -halfWidth) {
        position.x = glm::clamp(position.x, -halfWidth, halfWidth);
        Node().SetPosition(position);
    }
    const float step = engine::Time::DeltaTime();
    // With halfWidth 5, x 4.8, velocity 30 and step 0.02, landing is 5.4, so velocity becomes 0.2
    // / 0.02 = 10.
    const float landing = position.x + body->velocity.x * step;
    if (step > 0 && (landing > halfWidth || landing < -halfWidth))
        body->velocity.x = (glm::clamp(landing, -halfWidth, halfWidth) - position.x) / step;
}

}  // namespace game
