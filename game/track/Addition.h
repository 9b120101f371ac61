/*
 * Adds the operand drawn by the base class, so an operand of 5 turns 12 into 17.
 */
#pragma once
// Addition: value + operand, shown as '+'.

#include "game/track/ArithmeticOperator.h"

namespace game {

class Addition final : public ArithmeticOperator {
public:
    Addition(float lowerLimit, float upperLimit, float exponent)
        : ArithmeticOperator(u'+', lowerLimit, upperLimit, exponent) {}

    float PerformOperation(float value) const override { return value + Operand(); }
};

}  // namespace game
