/*
 * Supplies the subtracting operator for gates, leaving the character and operand to its base
 * class.
 */
#pragma once
// Subtraction: value - operand, shown as '-'.

#include "game/track/ArithmeticOperator.h"

namespace game {

class Subtraction final : public ArithmeticOperator {
public:
    Subtraction(float lowerLimit, float upperLimit, float exponent)
        : ArithmeticOperator(u'-', lowerLimit, upperLimit, exponent) {}

    // With operand 25, 10 becomes -15.
    float PerformOperation(float value) const override { return value - Operand(); }
};

}  // namespace game
