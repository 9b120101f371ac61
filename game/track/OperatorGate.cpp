/*
 * Builds the operator for a gate type and applies it to the number that passes. The constructor
 * goes through the overload that takes a type, which picks the class and its limits, and Interact
 * delegates to whatever operator is stored. Both overloads replace the same _operatorStrategy and
 * destroy the previous operator, so a pointer from OperatorStrategy must not be kept across a
 * replacement.
 */
#include "game/track/OperatorGate.h"

#include "engine/core/Log.h"
#include "game/track/Addition.h"
#include "game/track/Division.h"
#include "game/track/Multiplication.h"
#include "game/track/Subtraction.h"

namespace game {

namespace {

// Every gate of a kind draws from the same range; exponent 2 favours the small end.
constexpr float kSumLower = 5, kSumUpper = 50;
constexpr float kFactorLower = 2, kFactorUpper = 5;  // a divide gate never divides by less than 2
constexpr float kGateExponent = 2;

}  // namespace

OperatorGate::OperatorGate(OperatorType operatorType) { SetOperatorStrategy(operatorType); }

// Null is accepted too; Interact then passes numbers through unchanged.
void OperatorGate::SetOperatorStrategy(std::unique_ptr<IOperator> operatorStrategy) {
    _operatorStrategy = std::move(operatorStrategy);
}

void OperatorGate::SetOperatorStrategy(OperatorType operatorType) {
    // When called from the constructor, a value outside these cases leaves the pointer null, which
    // Interact checks for.
    switch (operatorType) {
        case OperatorType::Add:
            _operatorStrategy = std::make_unique<Addition>(kSumLower, kSumUpper, kGateExponent);
            break;
        case OperatorType::Multiply:
            _operatorStrategy = std::make_unique<Multiplication>(kFactorLower, kFactorUpper, kGateExponent);
            break;
        case OperatorType::Subtract:
            _operatorStrategy = std::make_unique<Subtraction>(kSumLower, kSumUpper, kGateExponent);
            break;
        case OperatorType::Divide:
            _operatorStrategy = std::make_unique<Division>(kFactorLower, kFactorUpper, kGateExponent);
            break;
    }
}

float OperatorGate::Interact(float number) {
    if (!_operatorStrategy) {
        engine::Log::Error("OperatorGate: no operator was made for this gate's type; the number passes unchanged");
        return number;
    }
    // A multiply gate that drew 3 turns 20 into 60.
    return _operatorStrategy->PerformOperation(number);
}

}  // namespace game
