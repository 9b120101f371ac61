#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/Reflect.h"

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

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
    t.Base<Collider>().Field("radius", &SphereCollider::_radius).Range(0, 1e4);
}

}  // namespace engine

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<engine::SphereCollider>;
