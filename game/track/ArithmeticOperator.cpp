/*
 * Draws the operand inside SetOperandLimits, so changing the limits also replaces the current
 * operand.
 */
#include "game/track/ArithmeticOperator.h"

#include "game/track/CustomRandom.h"

namespace game {

ArithmeticOperator::ArithmeticOperator(char16_t name, float lowerLimit, float upperLimit, float exponent)
    : _name(name) {
    // During construction this virtual call runs this class's version, not a derived override.
    SetOperandLimits(lowerLimit, upperLimit, exponent);
}

void ArithmeticOperator::SetOperandLimits(float lowerLimit, float upperLimit, float exponent) {
    _operand = CustomRandom(lowerLimit, upperLimit, exponent);
}

}  // namespace game
