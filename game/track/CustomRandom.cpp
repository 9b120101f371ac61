/*
 * Shapes a uniform draw into a whole number; passing the draw in makes the result repeatable.
 */
#include "game/track/CustomRandom.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"

namespace game {

float CustomRandom(float lowerLimit, float upperLimit, float exponent) {
    return CustomRandomFromUniform(engine::Random::Value(), lowerLimit, upperLimit, exponent);
}

float CustomRandomFromUniform(float u, float lowerLimit, float upperLimit, float exponent) {
    // With exponent 2, u = 0.5 gives t = 0.25, so limits 1 and 9 yield 3.
    const float t = engine::Mathf::Clamp01(std::pow(u, exponent));
    return engine::Mathf::Round(lowerLimit + (upperLimit - lowerLimit) * t);
}

}  // namespace game
