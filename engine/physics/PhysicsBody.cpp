#include "engine/physics/PhysicsBody.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void PhysicsBody::OnEnable() { PhysicsWorld::Of(Engine::Current()).AddBody(*this); }

void PhysicsBody::OnDisable() {
    // a force left over from before the body went away must not kick it when it comes back
    _force = glm::vec3(0);
    if (PhysicsWorld* world = PhysicsWorld::Find(Engine::Current())) world->RemoveBody(*this);
}

}  // namespace engine
