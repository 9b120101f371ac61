/*
 * Limits the leader's sideways position and speed on each physics step. FixedUpdate first pulls x
 * back inside halfWidth, then asks Edge for the current limit, which can shrink as the formation
 * grows, and rewrites the body's x velocity only when the leader is past that limit or would end
 * the step past it.
 */
#include "game/squad/StayOnTrack.h"

#include <glm/common.hpp>

#include "engine/core/SceneNode.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "game/squad/MilitaryUnitCommander.h"

namespace game {

void StayOnTrack::Awake() {
    _body = engine::Ref<engine::PhysicsBody>(Owner().GetComponent<engine::PhysicsBody>());
    _formation = engine::Ref<MilitaryUnitCommander>(Owner().GetComponent<MilitaryUnitCommander>());
}

float StayOnTrack::Edge() const {
    const MilitaryUnitCommander* formation = _formation.Get();
    if (railHalfWidth <= 0 || !formation) return halfWidth;
    // With halfWidth 4 and railHalfWidth 5, a radius of 2 gives 3, 0.5 gives 4 rather than 4.5,
    // and 6 gives 0.
    return glm::clamp(railHalfWidth - formation->FormationRadius(), 0.0f, halfWidth);
}

void StayOnTrack::FixedUpdate() {
    engine::PhysicsBody* body = _body.Get();
    if (!body) return;
    glm::vec3 position = Node().Position();
    if (position.x > halfWidth || position.x < -halfWidth) {
        position.x = glm::clamp(position.x, -halfWidth, halfWidth);
        Node().SetPosition(position);
    }
    const float step = engine::Time::DeltaTime();
    // Both corrections below divide by step.
    if (step <= 0) return;
    const float edge = Edge();
    if (position.x > edge || position.x < -edge) {
        // The army just grew wider: the squad slides in as its spiral spreads, never jumps.
        const float inward = (glm::clamp(position.x, -edge, edge) - position.x) / step;
        body->velocity.x = glm::clamp(inward, -kSlideInSpeed, kSlideInSpeed);
        return;
    }
    const float landing = position.x + body->velocity.x * step;
    // From x 3.9 at speed 10, with edge 4 and step 0.02, landing is 4.1, so the speed becomes 5.
    if (landing > edge || landing < -edge) body->velocity.x = (glm::clamp(landing, -edge, edge) - position.x) / step;
}

void StayOnTrack::Reflect(engine::TypeBuilder<StayOnTrack>& t) {
    t.Field("halfWidth", &StayOnTrack::halfWidth).Range(0, 1e4).Field("railHalfWidth", &StayOnTrack::railHalfWidth).Range(0, 1e4);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::StayOnTrack>;
