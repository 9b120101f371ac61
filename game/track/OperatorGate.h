#pragma once
// OperatorGate: the gate strategy in play. It makes the operator for its OperatorType with that
// type's fixed limits, so the operand is drawn once, when the operator is made, and Interact
// gives the same result for the same number every time.

#include <memory>

#include "game/track/IGateStrategy.h"
#include "game/track/IOperator.h"
#include "game/track/OperatorType.h"

namespace game {

class OperatorGate final : public IGateStrategy {
public:
    explicit OperatorGate(OperatorType operatorType);

    IOperator* OperatorStrategy() const override { return _operatorStrategy.get(); }
    // Replaces the operator (a test or a designer tool may give one with a known operand).
    void SetOperatorStrategy(std::unique_ptr<IOperator> operatorStrategy);
    // A value outside the enumeration keeps the current operator.
    void SetOperatorStrategy(OperatorType operatorType);

    // The operator applied to number; without an operator the number passes unchanged.
    float Interact(float number) override;

private:
    std::unique_ptr<IOperator> _operatorStrategy;
};

}  // namespace game
