/*
 * Ties a collider's lifecycle and setters to the PhysicsWorld, which files it on enable, drops it
 * on disable and, after a change, re-reads its shape at the next refresh.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/Reflect.h"

namespace engine {

void Collider::SetTrigger(bool isTrigger) {
    if (_isTrigger == isTrigger) return;
    _isTrigger = isTrigger;
    ShapeChanged();
}

void Collider::SetCenter(const glm::vec3& center) {
    _center = center;
    ShapeChanged();
}

ColliderShape Collider::WorldShape() const {
    const SceneNode& node = Node();
    return BuildShape(node.Position(), node.Rotation(), node.LossyScale());
}

glm::vec3 Collider::WorldCenter(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale) const {
    // Scale, then rotation, then translation: centre (1,0,0) with scale 2, a quarter turn about z
    // and position (5,0,0) gives (5,2,0).
    return position + rotation * (scale * _center);
}

void Collider::ShapeChanged() {
    // Outside the world nothing needs marking, since AddCollider reads the shape and trigger flag
    // afresh.
    if (_proxy == PhysicsWorld::kNoProxy) return;
    if (PhysicsWorld* world = PhysicsWorld::Find(Engine::Current())) world->RefreshCollider(*this);
}

// OnEnable leaves this number alone, so re-enabling keeps the collider's place in query results.
void Collider::Awake() { _creationOrder = PhysicsWorld::Of(Engine::Current()).NextCreationOrder(); }

void Collider::OnEnable() { PhysicsWorld::Of(Engine::Current()).AddCollider(*this); }

void Collider::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Find(Engine::Current())) world->RemoveCollider(*this);
}

void Collider::Reflect(TypeBuilder<Collider>& t) {
    t.Field("isTrigger", &Collider::_isTrigger).Field("center", &Collider::_center).Range(-1e5, 1e5);
}

}  // namespace engine

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<engine::Collider>;
