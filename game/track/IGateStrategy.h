#pragma once
// IGateStrategy: what a gate does to the number of soldiers that passes it.

#include "game/track/IOperator.h"

namespace game {

class IGateStrategy {
public:
    virtual ~IGateStrategy() = default;
    // Owned by the strategy; null while it has none.
    virtual IOperator* OperatorStrategy() const = 0;
    virtual float Interact(float number) = 0;
};

}  // namespace game
