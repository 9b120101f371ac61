#pragma once
// Reading one content file as JSON (comments allowed). Problems come out as a ReadError with
// an empty path; syntax errors and numbers beyond a double say the line and column.

#include <cstdint>
#include <filesystem>

#include <nlohmann/json.hpp>

namespace engine {

// The largest content file read: far above any the game ships, far below what exhausts memory.
constexpr std::uintmax_t kMaxContentFileBytes = std::uintmax_t(16) << 20;

nlohmann::json ReadContentJson(const std::filesystem::path& file);

}  // namespace engine
