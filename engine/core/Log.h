#pragma once
// Log: the static facade over the current engine's log (information, warning and error lines;
// see Logger for where they go).

#include <string_view>

namespace engine {

struct Log {
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
};

}  // namespace engine
