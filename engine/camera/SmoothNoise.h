#pragma once
// SmoothNoise: one-dimensional gradient noise. Continuous with a continuous slope, within
// [-1, 1], exactly 0 at whole numbers, and a different curve for each seed.

#include <cstdint>

namespace engine {

float SmoothNoise(double x, uint32_t seed);

}  // namespace engine
