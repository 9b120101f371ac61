#pragma once
// JSON text as every reader of designer or player files takes it: parsing that never throws
// anything but a ReadError (syntax mistakes and numbers beyond a double both say the line and
// column), and a bounded excerpt of a value for quoting it in an error message, however large
// or deeply nested the value is.

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Comments are allowed. Throws ReadError with an empty path: "invalid JSON at line L, column C: ...".
nlohmann::json ParseJsonText(std::string_view text);

// The value as compact JSON, cut after about `maxCharacters` characters with "..." appended.
// Costs at most that much work, so a value nested 100,000 deep is quoted as cheaply as a number.
std::string JsonExcerpt(const nlohmann::json& value, size_t maxCharacters = 60);

// Text from a file quoted in a message: "name", or its first `maxBytes` bytes (never half a
// UTF-8 character) and "…" when longer, so a megabyte of name makes a one-line error.
std::string QuotedExcerpt(std::string_view text, size_t maxBytes = 64);

}  // namespace engine
