#pragma once
// TextLayout: places the code points of a label in its box: lines end at '\n' and, when the
// box has a width, wrap inside it. Latin text wraps after spaces (a word longer than the line
// is cut between letters); CJK text may break between any two characters, except before
// closing punctuation or after opening punctuation. The block of lines is then aligned in the
// box at one of the nine TextAlignment positions. Units are the caller's (pixels at the size
// the metrics were taken for); the box has its origin at the bottom-left, y up.

#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/FontFace.h"
#include "engine/ui/TextLabel.h"

namespace engine {

// The font at one size, as the layout needs it.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual float Advance(char32_t codepoint) = 0;
    virtual float Kerning(char32_t /*left*/, char32_t /*right*/) { return 0; }
    virtual FontSizeMetrics Line() = 0;
};

struct TextBox {
    glm::vec2 size{0};
    TextAlignment alignment = TextAlignment::Center;
    bool wrap = true;  // wrap inside size.x (when it is positive)
};

struct LaidGlyph {
    char32_t codepoint = 0;
    glm::vec2 pen{0};  // the glyph's origin on its baseline, in box space
};

struct TextLine {
    size_t firstGlyph = 0;  // into TextLayoutResult::glyphs
    size_t glyphCount = 0;
    float x = 0;            // left edge of the line's ink advance
    float width = 0;        // trailing spaces excluded
    float baseline = 0;
};

struct TextLayoutResult {
    std::vector<LaidGlyph> glyphs;  // visible characters only: no spaces or line breaks
    std::vector<TextLine> lines;
    float blockTop = 0;     // the top of the first line's box, in box space
    float blockBottom = 0;

    void Clear() {
        glyphs.clear();
        lines.clear();
        blockTop = blockBottom = 0;
    }
};

class TextLayout {
public:
    // `out` is cleared first; its storage is reused, so a caller laying out every frame
    // keeps one result.
    void Lay(std::u32string_view text, TextMetrics& metrics, const TextBox& box, TextLayoutResult& out);

    // Whether a line may end between these two neighbours.
    static bool CanBreakBetween(char32_t before, char32_t after);
    static bool IsCjk(char32_t codepoint);

private:
    void LayParagraph(std::u32string_view paragraph, TextMetrics& metrics, const TextBox& box, TextLayoutResult& out);
    void EmitLine(std::u32string_view paragraph, size_t begin, size_t end, TextLayoutResult& out);

    std::vector<float> _advances;  // per code point of the paragraph, kerning with its left neighbour excluded
    std::vector<float> _kerning;   // with the left neighbour
};

}  // namespace engine
