#include "engine/camera/SmoothNoise.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SaturatingCast.h"

namespace engine {

namespace {
// Slope at a lattice point, -1..1, from an integer hash of the point and the seed.
float Gradient(int64_t point, uint32_t seed) {
    uint64_t h = uint64_t(point) * 0x9E3779B97F4A7C15ull ^ (uint64_t(seed) << 32 | seed);
    h ^= h >> 30;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 27;
    h *= 0x94D049BB133111EBull;
    h ^= h >> 31;
    return float(double(h >> 11) / double(1ull << 53)) * 2.0f - 1.0f;
}
}  // namespace

float SmoothNoise(double x, uint32_t seed) {
    if (!std::isfinite(x)) return 0;
    const double cell = std::floor(x);
    const float f = float(x - cell);
    // Beyond 2^53 every double is a whole number (f is 0); the lattice point only needs to stay
    // clear of the int64 limits, where its neighbour would overflow.
    constexpr double kLimit = 9007199254740992.0;
    const auto point = SaturatingCast<int64_t>(std::clamp(cell, -kLimit, kLimit));
    const float from = Gradient(point, seed) * f;
    const float to = Gradient(point + 1, seed) * (f - 1.0f);
    const float s = f * f * f * (f * (f * 6.0f - 15.0f) + 10.0f);
    // Two slopes of at most 1 meet at most 0.5 high: doubled, the range is [-1, 1].
    return std::clamp(2.0f * (from + (to - from) * s), -1.0f, 1.0f);
}

}  // namespace engine
