#pragma once
// RandomDropStrategy: drops with a probability drawn afresh on every roll from [lowerLimit,
// upperLimit] (both 0..1, made from percentages); a second draw r in [0, 1] then decides: it
// drops when that probability >= r.

#include "game/track/IDropStrategy.h"

namespace game {

class RandomDropStrategy final : public IDropStrategy {
public:
    RandomDropStrategy(float lowerPercentage, float upperPercentage)
        : lowerLimit(lowerPercentage / 100.0f), upperLimit(upperPercentage / 100.0f) {}

    float lowerLimit;
    float upperLimit;

    void Execute() override {}
    bool CalculatorDropRate() override;
};

}  // namespace game
