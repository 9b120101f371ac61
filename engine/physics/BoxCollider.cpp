#include "engine/physics/BoxCollider.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/reflect/Reflect.h"

namespace engine {

void BoxCollider::SetSize(const glm::vec3& size) {
    _size = size;
    ShapeChanged();
}

ColliderShape BoxCollider::BuildShape(const glm::vec3& position, const glm::quat& rotation,
                                      const glm::vec3& scale) const {
    // The absolute value keeps mirrored nodes valid: size 2 at scale -3 gives a half extent of 3.
    return ColliderShape::Box(WorldCenter(position, rotation, scale), glm::mat3_cast(rotation),
                              glm::abs(_size * scale) * 0.5f);
}

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
    t.Base<Collider>().Field("size", &BoxCollider::_size).Range(0, 1e5);
}

}  // namespace engine

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<engine::BoxCollider>;
