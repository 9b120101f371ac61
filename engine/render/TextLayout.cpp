/*
 * Breaks text into lines and places the glyphs in a box whose origin is bottom-left with y
 * pointing up. Lay splits at newlines, LayParagraph wraps each piece, and EmitLine appends a line
 * with pens counted from its own start. Only once all lines are known can Lay set baselines and
 * shift glyphs for the alignment. _advances and _kerning are scratch arrays refilled for each
 * paragraph and read by EmitLine.
 */
#include "engine/render/TextLayout.h"

namespace engine {

namespace {

// The ideographic space (0x3000) and the no-break space (0xA0) count too, and LayParagraph gives
// them all the advance of a plain space.
bool IsTextSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000 || c == 0xA0; }
// Zero-width: other control characters (a stray '\r' among them) are not drawn.
bool IsTextInvisible(char32_t c) { return (c < 0x20 && c != U'\t') || c == 0x7F || c == 0x200B || c == 0xFEFF; }

bool IsClosingPunctuation(char32_t c) {
    switch (c) {
    case U'，': case U'。': case U'、': case U'！': case U'？': case U'；': case U'：': case U'）':
    case U'」': case U'』': case U'》': case U'〉': case U'】': case U'…': case U'·': case U'%':
    case U'!': case U'?': case U',': case U'.': case U';': case U':': case U')': case U']':
        return true;
    default:
        return false;
    }
}

bool IsOpeningPunctuation(char32_t c) {
    switch (c) {
    case U'（': case U'「': case U'『': case U'《': case U'〈': case U'【': case U'(': case U'[':
        return true;
    default:
        return false;
    }
}

}  // namespace

bool TextLayout::IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) ||   // radicals, punctuation, kana, unified ideographs
           (c >= 0xAC00 && c <= 0xD7AF) ||   // hangul
           (c >= 0xF900 && c <= 0xFAFF) ||   // compatibility ideographs
           (c >= 0xFF00 && c <= 0xFFEF) ||   // full-width forms
           (c >= 0x20000 && c <= 0x3FFFF);
}

// Refusals come first, so an opening bracket stays with the ideograph after it although IsCjk
// would allow a break. A break is offered after a space, not before it, and two Latin letters
// never part here.
bool TextLayout::CanBreakBetween(char32_t before, char32_t after) {
    if (IsTextSpace(after)) return false;
    if (IsClosingPunctuation(after) || IsOpeningPunctuation(before)) return false;
    if (IsTextSpace(before)) return true;
    return IsCjk(before) || IsCjk(after);
}

void TextLayout::Lay(std::u32string_view text, TextMetrics& metrics, const TextBox& box, TextLayoutResult& out) {
    out.Clear();
    if (text.empty()) return;
    size_t start = 0;
    while (true) {
        // A trailing newline adds an empty line: "a\n" gives two lines.
        const size_t end = text.find(U'\n', start);
        LayParagraph(text.substr(start, end == std::u32string_view::npos ? std::u32string_view::npos : end - start),
                     metrics, box, out);
        if (end == std::u32string_view::npos) break;
        start = end + 1;
    }

    const FontSizeMetrics line = metrics.Line();
    const float blockHeight = float(out.lines.size()) * line.lineHeight;
    float top = box.size.y;
    switch (box.alignment) {
    case TextAlignment::Left: case TextAlignment::Center: case TextAlignment::Right:
        // A block 40 high in a box of 100 gets its top at 70 and its bottom at 30, leaving 30 on
        // each side.
        top = (box.size.y + blockHeight) * 0.5f;
        break;
    case TextAlignment::BottomLeft: case TextAlignment::Bottom: case TextAlignment::BottomRight:
        top = blockHeight;
        break;
    default:
        break;
    }
    // Each line box is lineHeight tall with the font's leading shared above and below the ink.
    const float halfLeading = (line.lineHeight - line.ascender - line.descender) * 0.5f;
    out.blockTop = top;
    out.blockBottom = top - blockHeight;
    for (size_t i = 0; i < out.lines.size(); ++i) {
        TextLine& laid = out.lines[i];
        // The descender is a positive distance: with line height 20, ascender 14 and descender 4,
        // half the leading is 1 and the first baseline lies 15 below the top.
        laid.baseline = top - float(i) * line.lineHeight - halfLeading - line.ascender;
        switch (box.alignment) {
        case TextAlignment::Top: case TextAlignment::Center: case TextAlignment::Bottom:
            laid.x = (box.size.x - laid.width) * 0.5f;
            break;
        case TextAlignment::TopRight: case TextAlignment::Right: case TextAlignment::BottomRight:
            laid.x = box.size.x - laid.width;
            break;
        default:
            laid.x = 0;
            break;
        }
        for (size_t g = laid.firstGlyph; g < laid.firstGlyph + laid.glyphCount; ++g) {
            out.glyphs[g].pen.x += laid.x;
            out.glyphs[g].pen.y = laid.baseline;
        }
    }
}

void TextLayout::LayParagraph(std::u32string_view paragraph, TextMetrics& metrics, const TextBox& box,
                              TextLayoutResult& out) {
    _advances.resize(paragraph.size());
    _kerning.resize(paragraph.size());
    for (size_t i = 0; i < paragraph.size(); ++i) {
        const char32_t c = paragraph[i];
        _advances[i] = IsTextInvisible(c) ? 0 : metrics.Advance(IsTextSpace(c) ? U' ' : c);
        // Belongs to the pair with the character before, so EmitLine ignores it for the first
        // character of a line.
        _kerning[i] = i > 0 && !IsTextInvisible(c) ? metrics.Kerning(paragraph[i - 1], c) : 0;
    }
    const bool wrap = box.wrap && box.size.x > 0;
    // A hair of slack so a line that exactly fills the box is not wrapped by rounding.
    const float limit = box.size.x + 0.01f;

    size_t lineStart = 0;
    // The wrapping loop would emit nothing here, and a blank line must still take up its height.
    if (paragraph.empty()) {
        EmitLine(paragraph, 0, 0, out);
        return;
    }
    while (lineStart < paragraph.size()) {
        float x = 0;
        size_t lastBreak = 0;
        size_t j = lineStart;
        for (; j < paragraph.size(); ++j) {
            if (j > lineStart && CanBreakBetween(paragraph[j - 1], paragraph[j])) lastBreak = j;
            const float width = _advances[j] + (j > lineStart ? _kerning[j] : 0);
            // The test on j puts at least one character on every line, so the outer loop advances
            // even when a glyph is wider than the box. Spaces may run past the limit.
            if (wrap && j > lineStart && !IsTextSpace(paragraph[j]) && x + width > limit) break;
            x += width;
        }
        size_t lineEnd = j;
        // Without a break inside the line, the word is cut where it overflows. With advances of 10
        // and a width of 40, "ab cd" overflows at 'd' and goes back to the break before 'c'.
        if (j < paragraph.size() && lastBreak > lineStart) lineEnd = lastBreak;
        EmitLine(paragraph, lineStart, lineEnd, out);
        lineStart = lineEnd;
        // Spaces where a line wrapped are swallowed by the break.
        while (lineStart < paragraph.size() && IsTextSpace(paragraph[lineStart])) ++lineStart;
    }
}

void TextLayout::EmitLine(std::u32string_view paragraph, size_t begin, size_t end, TextLayoutResult& out) {
    TextLine line;
    line.firstGlyph = out.glyphs.size();
    float x = 0;
    for (size_t i = begin; i < end; ++i) {
        const char32_t c = paragraph[i];
        if (i > begin) x += _kerning[i];
        if (!IsTextSpace(c) && !IsTextInvisible(c)) {
            out.glyphs.push_back({c, {x, 0}});
            // Set only by drawn glyphs, so trailing spaces do not push centred or right-aligned
            // text aside.
            line.width = x + _advances[i];
        }
        x += _advances[i];
    }
    line.glyphCount = out.glyphs.size() - line.firstGlyph;
    out.lines.push_back(line);
}

}  // namespace engine
