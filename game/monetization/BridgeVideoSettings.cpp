#include "game/monetization/BridgeVideoSettings.h"

#include <cmath>

#include "engine/core/NumberText.h"
#include "engine/reflect/Reflect.h"

namespace game {

std::string BridgeVideoSettings::Validate() const {
    if (!std::isfinite(answerTimeoutSeconds) || answerTimeoutSeconds <= 0)
        return "answerTimeoutSeconds: " + engine::FormatFloat(answerTimeoutSeconds) +
               " must be a number of seconds above 0, or every rewarded video would fail before the bridge answers";
    return {};
}

void BridgeVideoSettings::Reflect(engine::TypeBuilder<BridgeVideoSettings>& t) {
    t.Field("answerTimeoutSeconds", &BridgeVideoSettings::answerTimeoutSeconds).Range(0, 3600);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::BridgeVideoSettings>;
