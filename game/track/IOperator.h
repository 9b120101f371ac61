#pragma once
// IOperator: one arithmetic operation with its operand, as a gate applies it to a number.

namespace game {

class IOperator {
public:
    virtual ~IOperator() = default;
    // Always a whole number.
    virtual float Operand() const = 0;
    // Plain float arithmetic: nothing is rounded or clamped here.
    virtual float PerformOperation(float value) const = 0;
    // The character shown before the operand on the gate.
    virtual char16_t Name() const = 0;
    // Draws a new operand (see CustomRandom).
    virtual void SetOperandLimits(float lowerLimit, float upperLimit, float exponent) = 0;
};

}  // namespace game
