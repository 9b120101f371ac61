#pragma once
// ColliderShape: a collider's shape placed in world space, and the exact tests queries and
// trigger detection make on it. Spheres and capsules are one kind, "round": every point within
// `radius` of the segment a-b (a sphere has a == b). Boxes are oriented boxes.
//
// All tests are exact up to float rounding; touching counts as overlapping. Distances along a
// line to a box or a segment are convex piecewise quadratics, so sweeps find the first entry by
// solving each piece rather than by stepping, and the box sweep has no conservative margin.

#include <cstdint>

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/Aabb.h"

namespace engine {

struct SweepHit {
    float distance = 0;         // along the unit direction, from the origin to the first contact
    glm::vec3 point{0};         // contact point on the shape's surface
    glm::vec3 normal{0, 1, 0};  // unit, pointing from the shape towards the swept sphere
};

struct ColliderShape {
    enum class Kind : uint8_t { Round, Box };

    Kind kind = Kind::Round;
    glm::vec3 a{0};  // round: the core segment
    glm::vec3 b{0};
    float radius = 0;
    glm::vec3 center{0};  // box
    glm::mat3 axes{1};    // box: world directions of its local x, y and z (unit columns)
    glm::vec3 halfExtents{0};

    static ColliderShape Sphere(const glm::vec3& center, float radius);
    static ColliderShape Capsule(const glm::vec3& a, const glm::vec3& b, float radius);
    static ColliderShape Box(const glm::vec3& center, const glm::mat3& axes, const glm::vec3& halfExtents);

    Aabb Bounds() const;
    bool OverlapsSphere(const glm::vec3& sphereCenter, float sphereRadius) const;
    bool Overlaps(const ColliderShape& other) const;
    // The first contact of a sphere moving from `origin` along the unit `direction` for at most
    // `maxDistance`. A sphere that overlaps the shape at the start hits at distance 0; then the
    // normal points out of the shape from its nearest surface point (or against the direction
    // when the centre sits on the shape's core).
    bool SweepSphere(const glm::vec3& origin, float sphereRadius, const glm::vec3& direction, float maxDistance,
                     SweepHit& hit) const;
};

}  // namespace engine
