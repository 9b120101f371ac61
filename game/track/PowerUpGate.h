#pragma once
// PowerUpGate: a second gate strategy that the game does not use yet. It only makes an
// Addition for Add; passing it is not supported (the squad side ignores strategies that are
// not an OperatorGate).

#include <memory>

#include "game/track/IGateStrategy.h"
#include "game/track/IOperator.h"
#include "game/track/OperatorType.h"

namespace game {

class PowerUpGate final : public IGateStrategy {
public:
    PowerUpGate(OperatorType operatorType, int lowerLimit, int upperLimit);

    IOperator* OperatorStrategy() const override { return _operatorStrategy.get(); }
    void SetOperatorStrategy(std::unique_ptr<IOperator> operatorStrategy);
    // Add makes an Addition with these limits; any other type keeps the current operator.
    void SetOperatorStrategy(OperatorType operatorType, int lowerLimit, int upperLimit);

    // Not supported: logs an error and gives the number back unchanged.
    float Interact(float number) override;

private:
    std::unique_ptr<IOperator> _operatorStrategy;
};

}  // namespace game
