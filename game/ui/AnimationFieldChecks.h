#pragma once
// The checks the interface animations run on their designer fields: a time that is not a
// finite number, or below zero, would leave a tween that never settles, and a sequence that
// loops forever with no length is a programmer error to the tween system (it asserts), so
// content with one is rejected where it is read.

#include <string>

#include <glm/vec2.hpp>

namespace game {

struct AnimationFieldChecks {
    // Empty when `seconds` is finite and at least 0 (above 0 when `positive`), else what is
    // wrong, naming the field.
    static std::string Seconds(const char* field, float seconds, bool positive = false);
    static std::string Finite(const char* field, float value);
    static std::string Finite(const char* field, glm::vec2 value);
};

}  // namespace game
