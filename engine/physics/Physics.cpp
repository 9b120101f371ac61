/*
 * Forwards static queries to the current engine's PhysicsWorld and registers the physics component
 * types.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

// Of creates a missing world, so even reading Gravity can add one to the engine.
PhysicsWorld& Physics::World() { return PhysicsWorld::Of(Engine::Current()); }

int Physics::OverlapSphere(const glm::vec3& center, float radius, std::span<Collider*> buffer, LayerMask mask,
                           QueryTriggers triggers) {
    // A negative radius counts as 0; a NaN radius or non-finite centre finds nothing.
    return World().OverlapSphere(center, radius, buffer, mask, triggers);
}

bool Physics::CheckSphere(const glm::vec3& center, float radius, LayerMask mask, QueryTriggers triggers) {
    // Returns at the first overlap, without the sorting OverlapSphere does.
    return World().CheckSphere(center, radius, mask, triggers);
}

bool Physics::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                         RaycastHit& hit, LayerMask mask, QueryTriggers triggers) {
    // `direction` needs no normalising: (0,0,2) with maxDistance 5 reaches 5 units, not 10. A miss
    // leaves `hit` untouched.
    return World().SphereCast(origin, radius, direction, maxDistance, hit, mask, triggers);
}

glm::vec3 Physics::Gravity() { return World().Gravity(); }

void RegisterPhysicsTypes(TypeRegistry& registry) {
    registry.RegisterComponent<SphereCollider>();
    registry.RegisterComponent<BoxCollider>();
    registry.RegisterComponent<CapsuleCollider>();
    registry.RegisterComponent<PhysicsBody>();
}

}  // namespace engine
