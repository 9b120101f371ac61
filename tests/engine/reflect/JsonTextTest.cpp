// JSON text shared by every reader of designer and player files: parse errors with a place,
// and value excerpts that stay short and cheap however large the value is.
#include <gtest/gtest.h>

#include <string>

#include "engine/reflect/JsonText.h"
#include "engine/reflect/ReadContext.h"

namespace engine {
namespace {

using nlohmann::json;

std::string ParseError(const std::string& text) {
    try {
        (void)ParseJsonText(text);
    } catch (const ReadError& error) {
        EXPECT_EQ(error.path, "");
        return error.message;
    }
    return "parsed";
}

TEST(JsonText, ParseErrorsSayWhereAndWhat) {
    struct Case {
        std::string text, error;
    };
    const Case cases[] = {
        {"// a comment\n{ \"a\": 1 }", "parsed"},
        {"{\n  \"a\": 1,\n}", "invalid JSON at line 3, column 1: syntax error while parsing object key - unexpected '}'; "
                              "expected string literal"},
        {"{\n  \"a\": [1, 1e400] }", "invalid JSON at line 2, column 12: the number 1e400 is outside the range of a double"},
        {"[" + std::string(100, '9') + "e400]",
         "invalid JSON at line 1, column 2: the number " + std::string(40, '9') + "... is outside the range of a double"},
        // An unclosed comment is read to the end of the file; the message quotes its start only.
        {"{\n  \"a\": 1 /* " + std::string(5000, 'x') + "\n}",
         "invalid JSON at line 3, column 1: syntax error while parsing object - invalid comment; missing closing "
         "'*/'; last read: '1 /* " + std::string(35, 'x') + "...'"},
        // Cut where a character starts: the é across the cut goes whole.
        {"[1, \"" + std::string(38, 'x') + "\xC3\xA9" + std::string(500, 'y'),
         "invalid JSON at line 1, column 545: syntax error while parsing value - invalid string: missing closing "
         "quote; last read: '\"" + std::string(38, 'x') + "...'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        EXPECT_EQ(ParseError(c.text), c.error);
    }
}

TEST(JsonText, ExcerptsAreBoundedWhateverTheValue) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    struct Case {
        const char* what;
        json value;
        size_t limit;
        std::string excerpt;
    };
    const Case cases[] = {
        {"a number", json(2.5), 60, "2.5"},
        {"a short value whole", json::parse(R"({"a": [1, "x", null], "b": {}})"), 60, R"({"a":[1,"x",null],"b":{}})"},
        {"a value exactly at the limit", json::parse("[1,2,3]"), 7, "[1,2,3]"},
        {"a long array", json(std::vector<int>(1000, 7)), 10, "[7,7,7,7,7..."},
        {"a long string", json(std::string(5000, 'a')), 6, "\"aaaaa..."},
        {"a value nested 100,000 deep", json::parse(deep), 8, "[[[[[[[[..."},
        // never cut inside a UTF-8 sequence: five bytes end in the first of the second U+4E2D's three
        {"text cut inside a character", json("\xE4\xB8\xAD\xE4\xB8\xAD"), 5, "\"\xE4\xB8\xAD..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(JsonExcerpt(c.value, c.limit), c.excerpt);
    }
}

}  // namespace
}  // namespace engine
