/*
 * Decides single drop rolls by comparing a chance in 0..1 with a fresh random draw.
 */
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Random.h"
#include "game/track/LinearDropStrategy.h"
#include "game/track/RandomDropStrategy.h"

namespace game {

void LinearDropStrategy::Execute() {
    engine::Log::Error("LinearDropStrategy.Execute has no meaning; ask CalculatorDropRate whether to drop");
}

bool LinearDropStrategy::CalculatorDropRate() {
    engine::Log::Info("Drop Rate: " + engine::FormatFloat(dropRate));
    return dropRate >= engine::Random::Value();
}

bool RandomDropStrategy::CalculatorDropRate() {
    // If this draw gives 0.5, the roll drops when the second draw is at most 0.5.
    const float chance = engine::Random::Range(lowerLimit, upperLimit);
    return chance >= engine::Random::Value();
}

}  // namespace game
