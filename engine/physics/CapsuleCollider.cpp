/*
 * Builds the world-space capsule, a segment and a radius, from the stored radius, height and
 * direction and the node's transform. Each setter stores its value before calling ShapeChanged.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/reflect/Reflect.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleDirection direction) {
    _direction = direction;
    ShapeChanged();
}

ColliderShape CapsuleCollider::BuildShape(const glm::vec3& position, const glm::quat& rotation,
                                          const glm::vec3& scale) const {
    // Keeps the index inside the vector even if the enum holds an undeclared value.
    const int axis = std::clamp(int(_direction), 0, 2);
    const glm::vec3 size = glm::abs(scale);
    // The two other axes, wrapping round: for Y (1) they are 2 and 0.
    const float radiusScale = std::max(size[(axis + 1) % 3], size[(axis + 2) % 3]);
    const float radius = std::abs(_radius) * radiusScale;
    // Half the segment between the cap centres: radius 0.5 and height 2 at scale 1 give 0.5.
    // Clamped at 0, where both ends meet in a sphere.
    const float half = std::max(0.0f, 0.5f * std::abs(_height) * size[axis] - radius);
    glm::vec3 local{0};
    local[axis] = 1.0f;
    const glm::vec3 along = rotation * local * half;
    const glm::vec3 center = WorldCenter(position, rotation, scale);
    return ColliderShape::Capsule(center - along, center + along, radius);
}

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
    t.Base<Collider>()
        .Field("radius", &CapsuleCollider::_radius).Range(0, 1e4)
        .Field("height", &CapsuleCollider::_height).Range(0, 1e5)
        .Field("direction", &CapsuleCollider::_direction);
}

}  // namespace engine

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<engine::CapsuleCollider>;
