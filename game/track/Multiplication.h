#pragma once
// Multiplication: value times operand, shown as the small letter 'x'.

#include "game/track/ArithmeticOperator.h"

namespace game {

class Multiplication final : public ArithmeticOperator {
public:
    Multiplication(float lowerLimit, float upperLimit, float exponent)
        : ArithmeticOperator(u'x', lowerLimit, upperLimit, exponent) {}

    float PerformOperation(float value) const override { return value * Operand(); }
};

}  // namespace game
