#pragma once
// Collider: the base of every collision volume. While it is enabled on an object active in the
// hierarchy it is in its engine's physics world: queries find it and trigger contacts involve
// it; otherwise it takes part in nothing. It follows its node's world placement (position,
// rotation and scale of the whole chain) without any sync step: moving a node, or a node above
// it, is seen by the next query, and so is a change of the object's layer.

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/physics/ColliderShape.h"
#include "engine/reflect/TypeBuilderFwd.h"

namespace engine {

class PhysicsWorld;

class Collider : public Component {
public:
    // A trigger volume reports contacts (OnTriggerEnter) and is found by queries that accept
    // triggers; colliders that are not triggers are solid for queries only (there is no
    // contact response).
    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool isTrigger);
    // In the node's local space, before scale.
    const glm::vec3& Center() const { return _center; }
    void SetCenter(const glm::vec3& center);

    // The shape and bounds at the node's current world placement.
    ColliderShape WorldShape() const;
    Aabb WorldBounds() const { return WorldShape().Bounds(); }
    // Order in which colliders were created: the order of query results and of trigger
    // contacts that start in the same step.
    uint64_t CreationOrder() const { return _creationOrder; }

    static void Reflect(TypeBuilder<Collider>& t);

protected:
    Collider() = default;

    // The shape for a node at this world placement; `scale` is the node's lossy scale.
    virtual ColliderShape BuildShape(const glm::vec3& position, const glm::quat& rotation,
                                     const glm::vec3& scale) const = 0;
    // Subclasses call this when a field that shapes the collider changes.
    void ShapeChanged();
    glm::vec3 WorldCenter(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale) const;

    void Awake() final;
    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorld;

    bool _isTrigger = false;
    glm::vec3 _center{0};
    uint64_t _creationOrder = 0;
    uint32_t _proxy = 0xFFFFFFFFu;  // slot in the physics world while registered
};

}  // namespace engine
