#include "engine/physics/PhysicsBody.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/Reflect.h"

namespace engine {

void PhysicsBody::OnEnable() { PhysicsWorld::Of(Engine::Current()).AddBody(*this); }

void PhysicsBody::OnDisable() {
    // a force left over from before the body went away must not kick it when it comes back
    _force = glm::vec3(0);
    if (PhysicsWorld* world = PhysicsWorld::Find(Engine::Current())) world->RemoveBody(*this);
}

void PhysicsBody::Reflect(TypeBuilder<PhysicsBody>& t) {
    t.Field("velocity", &PhysicsBody::velocity).Range(-1e5, 1e5)
        .Field("angularVelocity", &PhysicsBody::angularVelocity).Range(-1e5, 1e5)
        .Field("mass", &PhysicsBody::mass).Range(0, 1e6)
        .Field("useGravity", &PhysicsBody::useGravity)
        .Field("isKinematic", &PhysicsBody::isKinematic);
}

}  // namespace engine

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<engine::PhysicsBody>;
