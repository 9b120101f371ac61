#pragma once
// Reading one content file as JSON (comments allowed). Problems come out as a ReadError with
// an empty path; syntax errors and numbers beyond a double say the line and column.

#include <filesystem>

#include <nlohmann/json.hpp>

namespace engine {

nlohmann::json ReadContentJson(const std::filesystem::path& file);

}  // namespace engine
