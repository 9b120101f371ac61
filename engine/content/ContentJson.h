#pragma once
// Reading one content file as JSON (comments allowed). Problems come out as a ReadError with
// an empty path; syntax errors say the line and column.

#include <filesystem>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

nlohmann::json ReadContentJson(const std::filesystem::path& file);
nlohmann::json ParseContentJson(std::string_view text);

}  // namespace engine
