/*
 * Unlike OperatorGate, takes the operand's limits from the caller, and Interact does not consult
 * the stored operator, which can only be read through OperatorStrategy.
 */
#include "game/track/PowerUpGate.h"

#include "engine/core/Log.h"
#include "game/track/Addition.h"

namespace game {

namespace {
constexpr float kPowerUpExponent = 2;
}

PowerUpGate::PowerUpGate(OperatorType operatorType, int lowerLimit, int upperLimit) {
    SetOperatorStrategy(operatorType, lowerLimit, upperLimit);
}

void PowerUpGate::SetOperatorStrategy(std::unique_ptr<IOperator> operatorStrategy) {
    _operatorStrategy = std::move(operatorStrategy);
}

void PowerUpGate::SetOperatorStrategy(OperatorType operatorType, int lowerLimit, int upperLimit) {
    // When called from the constructor, this return leaves no operator, so OperatorStrategy gives
    // null.
    if (operatorType != OperatorType::Add) return;
    _operatorStrategy =
        std::make_unique<Addition>(static_cast<float>(lowerLimit), static_cast<float>(upperLimit), kPowerUpExponent);
}

float PowerUpGate::Interact(float number) {
    engine::Log::Error("PowerUpGate.Interact is not supported; the number passes unchanged");
    return number;
}

}  // namespace game
