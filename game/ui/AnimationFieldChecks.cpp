/*
 * Turns a field's value into an empty string when it is accepted, or into a message that names the
 * field, so a Validate method can return the result as it stands.
 */
#include "game/ui/AnimationFieldChecks.h"

#include <cmath>

#include "engine/core/NumberText.h"

namespace game {

std::string AnimationFieldChecks::Seconds(const char* field, float seconds, bool positive) {
    // Infinity would pass the comparison on its own, hence isfinite. A value of 0 fails when
    // positive is true and passes otherwise.
    if (std::isfinite(seconds) && (positive ? seconds > 0 : seconds >= 0)) return {};
    return std::string(field) + ": must be a finite number of seconds " + (positive ? "above 0" : "of at least 0") +
           " (is " + engine::FormatFloat(seconds) + ")";
}

std::string AnimationFieldChecks::Finite(const char* field, float value) {
    if (std::isfinite(value)) return {};
    return std::string(field) + ": must be a finite number (is " + engine::FormatFloat(value) + ")";
}

std::string AnimationFieldChecks::Finite(const char* field, glm::vec2 value) {
    if (std::isfinite(value.x) && std::isfinite(value.y)) return {};
    return std::string(field) + ": both coordinates must be finite numbers";
}

}  // namespace game
