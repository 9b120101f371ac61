#pragma once
// The operand draw of every gate operator: a whole number between the limits, skewed towards
// the lower one by raising the uniform draw to `exponent` (2 favours the small end).

namespace game {

// From the engine's shared random generator.
float CustomRandom(float lowerLimit, float upperLimit, float exponent);
// The same from a given uniform value u in [0, 1]: u = 0 gives lowerLimit, u = 1 upperLimit,
// and an exact half rounds to the even neighbour.
float CustomRandomFromUniform(float u, float lowerLimit, float upperLimit, float exponent);

}  // namespace game
