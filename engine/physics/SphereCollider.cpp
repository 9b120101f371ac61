/*
 * Combines the stored radius with the node's placement into a world-space ball.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

ColliderShape SphereCollider::BuildShape(const glm::vec3& position, const glm::quat& rotation,
                                         const glm::vec3& scale) const {
    // Absolute values keep mirrored axes positive: radius 0.5 under scale (1, -3, 2) gives 1.5.
    const float largest = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    return ColliderShape::Sphere(WorldCenter(position, rotation, scale), std::abs(_radius) * largest);
}

}  // namespace engine
