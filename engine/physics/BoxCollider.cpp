/*
 * Builds the world-space box from the stored size and the node's transform; a new size is stored
 * before ShapeChanged is called.
 */
#include "engine/physics/BoxCollider.h"

#include <glm/gtc/quaternion.hpp>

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

}  // namespace engine
