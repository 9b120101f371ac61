#pragma once
// Static facade over the current engine's random source (seeded by --seed).

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct Random {
    static void InitState(uint32_t seed);
    // Integer ranges exclude the upper bound; float ranges include both ends.
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float min, float max);
    static float Value();  // [0, 1], both ends included
    static glm::vec2 InsideUnitCircle();
    static glm::vec3 InsideUnitSphere();
    static glm::vec3 OnUnitSphere();
};

}  // namespace engine
