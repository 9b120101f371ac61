#pragma once
// Division: value divided by operand, shown as ':'. Gates draw its operand from 2 up, so it never divides by zero.

#include "game/track/ArithmeticOperator.h"

namespace game {

class Division final : public ArithmeticOperator {
public:
    Division(float lowerLimit, float upperLimit, float exponent)
        : ArithmeticOperator(u':', lowerLimit, upperLimit, exponent) {}

    float PerformOperation(float value) const override { return value / Operand(); }
};

}  // namespace game
