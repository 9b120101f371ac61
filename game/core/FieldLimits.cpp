/*
 * Checks values against an inclusive range and reports a problem as text, with AllWithin relying
 * on Within for each field.
 */
#include "game/core/FieldLimits.h"

#include "engine/core/NumberText.h"

namespace game {

std::string FieldLimits::Within(const char* field, float value, float lowest, float highest) {
    // Asked as "inside" on purpose: NaN fails both comparisons and so reaches the message.
    if (value >= lowest && value <= highest) return {};
    return std::string(field) + ": from " + engine::FormatFloat(lowest) + " to " + engine::FormatFloat(highest) +
           " (is " + engine::FormatFloat(value) + ")";
}

std::string FieldLimits::AllWithin(std::initializer_list<std::pair<const char*, float>> fields, float lowest,
                                   float highest) {
    for (const auto& [field, value] : fields)
        if (std::string problem = Within(field, value, lowest, highest); !problem.empty()) return problem;
    return {};
}

}  // namespace game
