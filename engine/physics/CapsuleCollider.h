#pragma once
// CapsuleCollider: a cylinder with hemispherical ends along one of the node's axes. `height`
// is the full length, ends included (a height below twice the radius gives a sphere). The
// radius is scaled by the larger of the node's two other axes, the height by its own axis.

#include "engine/physics/Collider.h"
#include "engine/reflect/EnumNames.h"

namespace engine {

enum class CapsuleDirection { X, Y, Z };

inline void ReflectEnum(EnumBuilder<CapsuleDirection>& e) {
    e.Value("X", CapsuleDirection::X).Value("Y", CapsuleDirection::Y).Value("Z", CapsuleDirection::Z);
}

class CapsuleCollider final : public Collider {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    CapsuleDirection Direction() const { return _direction; }
    void SetDirection(CapsuleDirection direction);

    static void Reflect(TypeBuilder<CapsuleCollider>& t);

protected:
    ColliderShape BuildShape(const glm::vec3& position, const glm::quat& rotation,
                             const glm::vec3& scale) const override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    CapsuleDirection _direction = CapsuleDirection::Y;
};

}  // namespace engine
