/*
 * Formats the paid line with the amount left in micros: 2500 and USD give "Banner view paid 2500
 * USD."
 */
#include "game/monetization/AdEventLogs.h"

namespace game {

std::string AdEventLogs::PaidLine(const std::string& subject, const engine::AdValue& value) {
    return subject + " paid " + std::to_string(value.valueMicros) + " " + value.currencyCode + ".";
}

}  // namespace game
