#pragma once
// What the four ad format components share about their unit identifiers: which one a load
// uses, and the content check that none of them is empty (the SDK refuses an empty unit, so
// the format would never fill).

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace game {

struct AdUnitFields {
    // The test unit when `isTest`, else the production Android one; the iOS one is never used.
    static const std::string& Choose(bool isTest, const std::string& test, const std::string& android) {
        return isTest ? test : android;
    }
    // Empty when every named value is set; else the first empty one's field name.
    static std::string EmptyField(std::initializer_list<std::pair<std::string_view, const std::string*>> fields);
};

}  // namespace game
