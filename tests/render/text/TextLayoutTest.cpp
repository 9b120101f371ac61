// Line breaking and alignment, on a monospaced stand-in font: every character 10 wide, a
// space 5, lines 24 apart with the baseline 18 below the line's top.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/TextLayout.h"
#include "engine/ui/Utf8.h"

namespace {

using engine::TextAlignment;
using engine::TextBox;
using engine::TextLayout;
using engine::TextLayoutResult;

class FixedMetrics : public engine::TextMetrics {
public:
    float Advance(char32_t c) override { return c == U' ' ? 5.0f : 10.0f; }
    engine::FontSizeMetrics Line() override { return {16, 4, 24}; }
};

class TextLayoutTest : public ::testing::Test {
protected:
    // Each line's visible characters, as UTF-32.
    std::vector<std::u32string> Lay(std::u32string_view text, glm::vec2 size,
                                    TextAlignment alignment = TextAlignment::TopLeft) {
        TextBox box;
        box.size = size;
        box.alignment = alignment;
        layout.Lay(text, metrics, box, result);
        std::vector<std::u32string> lines;
        for (const auto& line : result.lines) {
            std::u32string chars;
            for (size_t g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g)
                chars += result.glyphs[g].codepoint;
            lines.push_back(chars);
        }
        return lines;
    }

    FixedMetrics metrics;
    TextLayout layout;
    TextLayoutResult result;
};

TEST_F(TextLayoutTest, WrapsInsideTheWidth) {
    struct Case {
        const char32_t* text;
        float width;
        std::vector<std::u32string> lines;
    };
    const Case cases[] = {
        // Chinese breaks between any two characters: 4 fit in 45.
        {U"开始游戏领取奖励", 45, {U"开始游戏", U"领取奖励"}},
        // ...but never before closing punctuation: the comma takes its character along.
        {U"金币不足，观看视频", 45, {U"金币不", U"足，观看", U"视频"}},
        // Latin wraps after spaces, and the spaces at the break are dropped.
        {U"tap to play now", 80, {U"tapto", U"playnow"}},
        // A word longer than the line is cut where it overflows.
        {U"abcdefghij", 45, {U"abcd", U"efgh", U"ij"}},
        // Mixed: a number stays whole; the break goes next to a Chinese character.
        {U"第12关完成", 35, {U"第12", U"关完成"}},
        {U"第123关", 35, {U"第", U"123", U"关"}},
        // Exactly full fits without wrapping.
        {U"一二三", 30, {U"一二三"}},
        // Explicit breaks, including an empty line between them; no width means no wrapping.
        {U"第一行\n\n第三行很长很长", 0, {U"第一行", U"", U"第三行很长很长"}},
    };
    for (const Case& c : cases) {
        const std::u32string text(c.text);
        EXPECT_EQ(Lay(text, {c.width, 100}), c.lines) << "width " << c.width;
        for (const auto& line : result.lines)
            if (c.width > 0) { EXPECT_LE(line.width, c.width + 0.01f) << "width " << c.width; }
    }
}

TEST_F(TextLayoutTest, PlacesTheBlockAtEachOfTheNineAlignments) {
    // Two lines, 40 and 20 wide, in a 100 x 100 box: the block is 48 tall.
    struct Case {
        TextAlignment alignment;
        float firstX, secondX;  // line left edges
        float firstBaseline;
    };
    const Case cases[] = {
        {TextAlignment::TopLeft, 0, 0, 100 - 18},     {TextAlignment::Top, 30, 40, 100 - 18},
        {TextAlignment::TopRight, 60, 80, 100 - 18},  {TextAlignment::Left, 0, 0, 74 - 18},
        {TextAlignment::Center, 30, 40, 74 - 18},     {TextAlignment::Right, 60, 80, 74 - 18},
        {TextAlignment::BottomLeft, 0, 0, 48 - 18},   {TextAlignment::Bottom, 30, 40, 48 - 18},
        {TextAlignment::BottomRight, 60, 80, 48 - 18},
    };
    for (const Case& c : cases) {
        Lay(U"一二三四\n五六", {100, 100}, c.alignment);
        ASSERT_EQ(result.lines.size(), 2u);
        const int which = int(c.alignment);
        EXPECT_FLOAT_EQ(result.lines[0].x, c.firstX) << which;
        EXPECT_FLOAT_EQ(result.lines[1].x, c.secondX) << which;
        EXPECT_FLOAT_EQ(result.lines[0].baseline, c.firstBaseline) << which;
        EXPECT_FLOAT_EQ(result.lines[1].baseline, c.firstBaseline - 24) << which;
        // glyphs sit on their line, one advance apart
        EXPECT_FLOAT_EQ(result.glyphs[0].pen.x, c.firstX);
        EXPECT_FLOAT_EQ(result.glyphs[1].pen.x, c.firstX + 10);
        EXPECT_FLOAT_EQ(result.glyphs[4].pen.x, c.secondX);
        EXPECT_FLOAT_EQ(result.glyphs[4].pen.y, c.firstBaseline - 24);
    }
}

TEST_F(TextLayoutTest, CentresOnTheOriginInAnEmptyBox) {
    // World text is laid out in a box of no size: the block straddles the anchor.
    Lay(U"12", {0, 0}, TextAlignment::Center);
    ASSERT_EQ(result.glyphs.size(), 2u);
    EXPECT_FLOAT_EQ(result.glyphs[0].pen.x, -10);
    EXPECT_FLOAT_EQ(result.blockTop, 12);
    EXPECT_FLOAT_EQ(result.blockBottom, -12);
}

TEST_F(TextLayoutTest, EmptyControlAndMalformedTextLayOutWithoutFailing) {
    EXPECT_TRUE(Lay(U"", {100, 100}).empty());
    EXPECT_TRUE(result.glyphs.empty());

    // Spaces take room but are not glyphs; '\r' and other controls take none.
    EXPECT_EQ(Lay(U"a b\r\tc", {0, 0}), std::vector<std::u32string>{U"abc"});
    EXPECT_FLOAT_EQ(result.glyphs[1].pen.x - result.glyphs[0].pen.x, 15);
    EXPECT_FLOAT_EQ(result.glyphs[2].pen.x - result.glyphs[1].pen.x, 15);  // '\r' zero, '\t' a space

    // Broken UTF-8 decodes to replacement characters that lay out like any other.
    const std::u32string decoded = engine::DecodeUtf8("\xE4\xB8\xAD\xFF\xE4\xB8");
    EXPECT_EQ(Lay(decoded, {15, 100}), (std::vector<std::u32string>{U"中", U"\uFFFD", U"\uFFFD"}));
}

TEST(TextLayoutBreaks, BreakOpportunities) {
    struct Case {
        char32_t before, after;
        bool canBreak;
    };
    const Case cases[] = {
        {U'中', U'文', true},  {U'a', U'b', false}, {U' ', U'b', true},  {U'a', U' ', false},
        {U'中', U'a', true},   {U'中', U'。', false}, {U'（', U'中', false}, {U'中', U'！', false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextLayout::CanBreakBetween(c.before, c.after), c.canBreak)
            << uint32_t(c.before) << " " << uint32_t(c.after);
}

}  // namespace
