#pragma once
// RandomSource: the engine's seedable random generator (one per engine, no global state). The
// same seed gives the same sequence on every run and platform: it uses only integer arithmetic
// of its own (xoshiro128** seeded through splitmix64), never the standard distributions, whose
// output differs between library implementations.

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class RandomSource {
public:
    explicit RandomSource(uint32_t seed = 0) { InitState(seed); }

    // Restarts the sequence: afterwards the source draws exactly what a new one with this seed
    // would.
    void InitState(uint32_t seed);

    // Uniform in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform between min and max with both ends included; max < min is allowed.
    float Range(float min, float max);
    // Uniform in [0, 1], both ends included.
    float Value();

    glm::vec2 InsideUnitCircle();  // uniform over the disc, length <= 1
    glm::vec3 InsideUnitSphere();  // uniform over the ball, length <= 1
    glm::vec3 OnUnitSphere();      // uniform direction, length 1

    // The raw 32-bit output the other draws are made from.
    uint32_t NextUInt();

private:
    // Uniform in [0, bound) without modulo bias; bound 0 means the full 32-bit range.
    uint32_t Below(uint32_t bound);

    uint32_t _state[4] = {};
};

}  // namespace engine
