#pragma once
// LinearDropStrategy: drops with a fixed probability, dropRate (0..1), made from a percentage.
// Each roll logs "Drop Rate: <dropRate>" and draws r in [0, 1]: it drops when dropRate >= r, so
// 100 % always drops and 0 % drops only on an exact zero draw.

#include "game/track/IDropStrategy.h"

namespace game {

class LinearDropStrategy final : public IDropStrategy {
public:
    explicit LinearDropStrategy(float percentage) : dropRate(percentage / 100.0f) {}

    float dropRate;

    // Has no meaning for this strategy: calling it is a programming error, logged as one.
    void Execute() override;
    bool CalculatorDropRate() override;
};

}  // namespace game
