#include "engine/content/ContentJson.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/reflect/ReadContext.h"

namespace engine {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// nlohmann reports the byte after which parsing stopped; point at the last character read
// that is not white space, which is where the reader sees the mistake.
std::string Location(std::string_view text, size_t byte) {
    size_t at = std::min(byte, text.size());
    at = at > 0 ? at - 1 : 0;
    while (at > 0 && at < text.size() && IsSpace(text[at])) --at;
    size_t line = 1, column = 1;
    for (size_t i = 0; i < at && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// "[json.exception.parse_error.101] parse error at line 4, column 0: syntax error ..." -> "syntax error ..."
std::string Detail(const char* what) {
    std::string text = what;
    const size_t start = text.find("parse error");
    if (start == std::string::npos) return text;
    const size_t colon = text.find(": ", start);
    return colon == std::string::npos ? text : text.substr(colon + 2);
}

}  // namespace

nlohmann::json ParseContentJson(std::string_view text) {
    try {
        return nlohmann::json::parse(text, nullptr, true, /*ignore_comments=*/true);
    } catch (const nlohmann::json::parse_error& error) {
        throw ReadError("", "invalid JSON at " + Location(text, error.byte) + ": " + Detail(error.what()));
    }
}

nlohmann::json ReadContentJson(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ReadError("", "cannot read the file");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw ReadError("", "cannot read the file");
    return ParseContentJson(text);
}

}  // namespace engine
