#pragma once
// Aabb: an axis-aligned box in world space, the coarse shape the broadphase stores.

#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct Aabb {
    glm::vec3 min{0};
    glm::vec3 max{0};

    // Touching boxes overlap, as touching shapes do.
    bool Overlaps(const Aabb& other) const {
        return min.x <= other.max.x && max.x >= other.min.x && min.y <= other.max.y && max.y >= other.min.y &&
               min.z <= other.max.z && max.z >= other.min.z;
    }
    static Aabb Around(const glm::vec3& center, float radius) { return {center - radius, center + radius}; }
    static Aabb Union(const Aabb& a, const Aabb& b) { return {glm::min(a.min, b.min), glm::max(a.max, b.max)}; }
};

}  // namespace engine
