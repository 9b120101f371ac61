#include "engine/reflect/JsonText.h"

#include <algorithm>

#include "engine/reflect/ReadContext.h"

namespace engine {

namespace {

using nlohmann::json;

bool IsJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Line and column (both from 1) of the character at `offset`.
std::string LineAndColumn(std::string_view text, size_t offset) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// nlohmann reports the byte after which parsing stopped; point at the last character read
// that is not white space, which is where the reader sees the mistake.
size_t LastCharacterRead(std::string_view text, size_t byte) {
    size_t at = std::min(byte, text.size());
    at = at > 0 ? at - 1 : 0;
    while (at > 0 && at < text.size() && IsJsonSpace(text[at])) --at;
    return at;
}

// The longest excerpt of the offending token a message quotes: an unclosed comment or string
// is read to the end of the file, and the message names the place anyway.
constexpr size_t kTokenExcerpt = 40;

// The length of the longest prefix of `text` within `maxBytes` that ends where a UTF-8 character
// starts.
size_t WholeCharacters(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text.size();
    size_t cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return cut;
}

std::string TokenExcerpt(const std::string& token) {
    if (token.size() <= kTokenExcerpt) return token;
    return token.substr(0, WholeCharacters(token, kTokenExcerpt)) + "...";
}

// "[json.exception.parse_error.101] parse error at line 4, column 0: syntax error ...; last read: '...'"
// -> "syntax error ...; last read: '...'", with what was last read cut short.
std::string SyntaxDetail(const char* what) {
    std::string text = what;
    const size_t start = text.find("parse error");
    if (start != std::string::npos) {
        const size_t colon = text.find(": ", start);
        if (colon != std::string::npos) text = text.substr(colon + 2);
    }
    static constexpr std::string_view kLastRead = "last read: '";
    const size_t read = text.rfind(kLastRead);
    if (read == std::string::npos || !text.ends_with('\'')) return text;
    const size_t from = read + kLastRead.size();
    return text.substr(0, from) + TokenExcerpt(text.substr(from, text.size() - 1 - from)) + "'";
}

// Accepts everything and remembers where the parser gave up and on which token: the parser's
// exceptions other than syntax errors (a number too large for a double) carry no position.
class ErrorLocator final : public nlohmann::json_sax<json> {
public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception&) override {
        _position = position;
        _token = token;
        return false;
    }

    // Offset of the first character of the offending token.
    size_t TokenStart() const { return _position >= _token.size() ? _position - _token.size() : 0; }
    const std::string& Token() const { return _token; }

private:
    size_t _position = 0;
    std::string _token;
};

void AppendExcerpt(const json& value, std::string& out, size_t limit) {
    if (out.size() > limit) return;
    const auto text = [](const json& scalar) { return scalar.dump(-1, ' ', false, json::error_handler_t::replace); };
    switch (value.type()) {
        case json::value_t::array: {
            out += '[';
            bool first = true;
            for (const json& item : value) {
                if (out.size() > limit) return;
                if (!first) out += ',';
                first = false;
                AppendExcerpt(item, out, limit);
            }
            out += ']';
            return;
        }
        case json::value_t::object: {
            out += '{';
            bool first = true;
            for (auto it = value.begin(); it != value.end(); ++it) {
                if (out.size() > limit) return;
                if (!first) out += ',';
                first = false;
                out += text(json(it.key().substr(0, limit + 1))) + ':';
                AppendExcerpt(it.value(), out, limit);
            }
            out += '}';
            return;
        }
        case json::value_t::string: {
            const std::string& string = value.get_ref<const std::string&>();
            out += text(json(string.size() > limit ? string.substr(0, limit + 1) : string));
            return;
        }
        default: out += text(value); return;
    }
}

}  // namespace

json ParseJsonText(std::string_view text) {
    try {
        return json::parse(text, nullptr, true, /*ignore_comments=*/true);
    } catch (const json::parse_error& error) {
        throw ReadError("", "invalid JSON at " + LineAndColumn(text, LastCharacterRead(text, error.byte)) + ": " +
                                SyntaxDetail(error.what()));
    } catch (const json::exception& error) {
        ErrorLocator locator;
        json::sax_parse(text, &locator, json::input_format_t::json, true, /*ignore_comments=*/true);
        const std::string token = TokenExcerpt(locator.Token());
        // 406 is the only other failure of text parsing: a number beyond the range of a double.
        const std::string reason = error.id == 406 ? "the number " + token + " is outside the range of a double"
                                                   : SyntaxDetail(error.what());
        throw ReadError("", "invalid JSON at " + LineAndColumn(text, locator.TokenStart()) + ": " + reason);
    }
}

std::string JsonExcerpt(const json& value, size_t maxCharacters) {
    std::string out;
    AppendExcerpt(value, out, maxCharacters);
    if (out.size() <= maxCharacters) return out;
    out.resize(maxCharacters);
    // Never end inside a UTF-8 sequence.
    while (!out.empty() && (static_cast<unsigned char>(out.back()) & 0xC0) == 0x80) out.pop_back();
    if (!out.empty() && static_cast<unsigned char>(out.back()) >= 0xC0) out.pop_back();
    return out + "...";
}

std::string QuotedExcerpt(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) return "\"" + std::string(text) + "\"";
    return "\"" + std::string(text.substr(0, WholeCharacters(text, maxBytes))) + "…\"";
}

}  // namespace engine
