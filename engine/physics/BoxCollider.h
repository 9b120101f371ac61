#pragma once
// BoxCollider: a box around the collider's centre, aligned with the node's axes. Its size is
// scaled per axis by the node's world scale.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    // Full edge lengths along the node's local x, y and z.
    const glm::vec3& Size() const { return _size; }
    void SetSize(const glm::vec3& size);

    static void Reflect(TypeBuilder<BoxCollider>& t);

protected:
    ColliderShape BuildShape(const glm::vec3& position, const glm::quat& rotation,
                             const glm::vec3& scale) const override;

private:
    glm::vec3 _size{1};
};

}  // namespace engine
