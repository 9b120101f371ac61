#include "game/monetization/BridgeVideoSettings.h"

#include <cmath>

#include "engine/core/NumberText.h"

namespace game {

std::string BridgeVideoSettings::Validate() const {
    if (!std::isfinite(answerTimeoutSeconds) || answerTimeoutSeconds <= 0)
        return "answerTimeoutSeconds: " + engine::FormatFloat(answerTimeoutSeconds) +
               " must be a number of seconds above 0, or every rewarded video would fail before the bridge answers";
    return {};
}

}  // namespace game
