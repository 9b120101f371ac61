#pragma once
// ArithmeticOperator: what the four gate operators share: their name character, fixed when
// made, and the operand, drawn when made and on SetOperandLimits.

#include "game/track/IOperator.h"

namespace game {

class ArithmeticOperator : public IOperator {
public:
    float Operand() const override { return _operand; }
    void SetOperand(float operand) { _operand = operand; }
    char16_t Name() const override { return _name; }
    void SetOperandLimits(float lowerLimit, float upperLimit, float exponent) override;

protected:
    // The name is set before the operand is drawn.
    ArithmeticOperator(char16_t name, float lowerLimit, float upperLimit, float exponent);

private:
    char16_t _name;
    float _operand = 0;
};

}  // namespace game
