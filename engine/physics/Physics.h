#pragma once
// Physics: the static facade over the current engine's PhysicsWorld (made on first use).
// There is no contact response: colliders never push each other.

#include <span>

#include <glm/vec3.hpp>

#include "engine/core/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Collider;
class TypeRegistry;

// Queries on the current engine's physics world. They see every node's placement as it is now;
// none of them allocates once its scratch space has grown to the scene.
struct Physics {
    // Writes the colliders overlapping the sphere into `buffer` in creation order and returns
    // how many; overlaps beyond the buffer's size are dropped.
    static int OverlapSphere(const glm::vec3& center, float radius, std::span<Collider*> buffer,
                             LayerMask mask = LayerMask::Everything(), QueryTriggers triggers = QueryTriggers::Collide);
    static bool CheckSphere(const glm::vec3& center, float radius, LayerMask mask = LayerMask::Everything(),
                            QueryTriggers triggers = QueryTriggers::Collide);
    // The nearest hit of a sphere moved along `direction` for at most `maxDistance`; a collider
    // that already overlaps the sphere at `origin` is hit at distance 0.
    static bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                           RaycastHit& hit, LayerMask mask = LayerMask::Everything(),
                           QueryTriggers triggers = QueryTriggers::Collide);
    static glm::vec3 Gravity();
    static PhysicsWorld& World();
};

// Lets content name SphereCollider, BoxCollider, CapsuleCollider and PhysicsBody.
void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace engine
