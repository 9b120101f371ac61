#include "engine/camera/SmoothNoise.h"

#include <algorithm>
#include <cmath>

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
    const double cell = std::floor(x);
    const float f = float(x - cell);
    const auto point = int64_t(cell);
    const float from = Gradient(point, seed) * f;
    const float to = Gradient(point + 1, seed) * (f - 1.0f);
    const float s = f * f * f * (f * (f * 6.0f - 15.0f) + 10.0f);
    // Two slopes of at most 1 meet at most 0.5 high: doubled, the range is [-1, 1].
    return std::clamp(2.0f * (from + (to - from) * s), -1.0f, 1.0f);
}

}  // namespace engine
