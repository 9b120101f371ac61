/*
 * Switches its object off outside a range of rounds, and checks that the range and the component's
 * position make sense. Validate looks at the two numbers alone, ValidateLinks at the owner's
 * component list; both answer with an empty string when they find no problem. OnEnable asks for
 * the current round at each activation, so no round is stored here.
 */
#include "game/track/RoundVariant.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "game/flow/RoundQuery.h"

namespace game {

namespace {

std::string OutOfRounds(const char* field, int value) {
    if (value == 0 || (value >= 1 && value <= RoundVariant::kMaxRound)) return {};
    return std::string(field) + ": " + std::to_string(value) + " is not a round number (1.." +
           std::to_string(RoundVariant::kMaxRound) + ", or 0 for no bound)";
}

}  // namespace

std::string RoundVariant::Validate() const {
    if (std::string problem = OutOfRounds("firstRound", firstRound); !problem.empty()) return problem;
    if (std::string problem = OutOfRounds("lastRound", lastRound); !problem.empty()) return problem;
    // Compared only when both sides are bounded: 5..0 is open-ended and passes, while 5..3 holds
    // no round.
    if (firstRound != 0 && lastRound != 0 && lastRound < firstRound)
        return "lastRound " + std::to_string(lastRound) + " is before firstRound " + std::to_string(firstRound) +
               ", so the object is in no round";
    return {};
}

std::string RoundVariant::ValidateLinks() const {
    const auto& components = Owner().Components();
    // Compared by address, so a second RoundVariant on the same object is reported as well.
    if (!components.empty() && components.front().get() == this) return {};
    return "RoundVariant must be the first component of \"" + Owner().Name() +
           "\" so that the object is off before the others wake; put it first, or on a parent object";
}

void RoundVariant::OnEnable() {
    // With bounds 5..0, round 4 switches the object off and round 5 leaves it on.
    if (!InRound(CurrentRoundNumber())) Owner().SetActive(false);
}

void RoundVariant::Reflect(engine::TypeBuilder<RoundVariant>& t) {
    t.Field("firstRound", &RoundVariant::firstRound).Range(0, 1e6)
        .Field("lastRound", &RoundVariant::lastRound).Range(-1, 1e6);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::RoundVariant>;
