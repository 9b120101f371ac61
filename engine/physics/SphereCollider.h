#pragma once
// SphereCollider: a ball around the collider's centre. Its radius is scaled by the largest
// axis of the node's world scale.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);

    static void Reflect(TypeBuilder<SphereCollider>& t);

protected:
    ColliderShape BuildShape(const glm::vec3& position, const glm::quat& rotation,
                             const glm::vec3& scale) const override;

private:
    float _radius = 0.5f;
};

}  // namespace engine
