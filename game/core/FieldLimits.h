#pragma once
// FieldLimits: the one check for a designer's time or amount that must lie in a range, so each
// component's Validate reads as its list of limits and every message has the same form:
// "holdSeconds: from 0 to 5 (is -1)". NaN and the infinities are outside every range.

#include <initializer_list>
#include <string>
#include <utility>

namespace game {

struct FieldLimits {
    // Empty when `value` lies in [lowest, highest], else what is wrong, naming the field.
    static std::string Within(const char* field, float value, float lowest, float highest);
    // The first problem among the fields, all with the same range; empty when there is none.
    static std::string AllWithin(std::initializer_list<std::pair<const char*, float>> fields, float lowest, float highest);
};

}  // namespace game
