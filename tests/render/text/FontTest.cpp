// Finding the Chinese font, and the atlas its glyphs are cached in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "engine/render/FontFace.h"
#include "engine/render/FontLocator.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/TextRenderer.h"

namespace {

using engine::AtlasGlyph;
using engine::FontFace;
using engine::FontLocation;
using engine::FontLocator;
using engine::GlyphAtlas;

// Used as a font without Chinese glyphs; the test that needs it skips itself where this file is
// not installed.
const char* const kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Uses EXPECT because an ASSERT can only return from a void function. After a failed search the
// caller therefore still gets the location and goes on with it, so callers assert on opening the
// face.
FontLocation GameFont() {
    FontLocation font;
    std::string error;
    EXPECT_TRUE(FontLocator::Find(FontLocator::kDefaultPattern, font, error)) << error;
    return font;
}

TEST(FontLocatorTest, FindsAChineseFontForTheDefaultPattern) {
    const FontLocation font = GameFont();
    EXPECT_TRUE(std::filesystem::exists(font.path)) << font.path;
    std::string error;
    EXPECT_TRUE(FontLocator::CheckCjk(font, error)) << error;
    FontFace face;
    ASSERT_TRUE(face.Open(font, error)) << error;
    // Iterating a string rather than the literal itself leaves out the literal's terminating zero,
    // which would be looked up as a character. The cast prints a missing character as its code
    // point number.
    for (char32_t c : std::u32string(U"开始游戏金币设置关卡")) EXPECT_TRUE(face.HasGlyph(c)) << uint32_t(c);
}

TEST(FontLocatorTest, AFontWithoutChineseIsRefusedNamingThePackage) {
    if (!std::filesystem::exists(kLatinFont)) GTEST_SKIP() << "needs a Latin-only font: " << kLatinFont;
    std::string error;
    EXPECT_FALSE(FontLocator::CheckCjk({kLatinFont, 0}, error));
    EXPECT_NE(error.find("DejaVuSans.ttf"), std::string::npos) << error;
    EXPECT_NE(error.find("install fonts-wqy-microhei"), std::string::npos) << error;

    // fontconfig answers a family pattern with that family even though it has no Chinese.
    FontLocation found;
    // Both refusals name the same package, so a message left over from CheckCjk could satisfy the
    // checks on Find.
    error.clear();
    EXPECT_FALSE(FontLocator::Find("DejaVu Sans", found, error));
    EXPECT_NE(error.find("'DejaVu Sans'"), std::string::npos) << error;
    EXPECT_NE(error.find("install fonts-wqy-microhei"), std::string::npos) << error;
}

TEST(FontLocatorTest, AMissingFontFileIsAnErrorNotACrash) {
    std::string error;
    EXPECT_FALSE(FontLocator::CheckCjk({"/nonexistent/font.ttc", 0}, error));
    EXPECT_NE(error.find("/nonexistent/font.ttc"), std::string::npos) << error;
    EXPECT_NE(error.find("fonts-wqy-microhei"), std::string::npos) << error;
    FontFace face;
    // A failed Open must also leave the face reporting itself as closed.
    EXPECT_FALSE(face.Open({"/nonexistent/font.ttc", 0}, error));
    EXPECT_FALSE(face.IsOpen());
}

class GlyphAtlasTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can rely on an open
    // face.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(face.Open(GameFont(), error)) << error;
    }
    // Bytes of the page inside the glyph's rectangle that have ink.
    static int InkInside(const GlyphAtlas& atlas, const AtlasGlyph& glyph) {
        // The page is one byte per pixel in rows of PageSize: on a 128-pixel page, x 3, y 2 is
        // byte 2 * 128 + 3 = 259. The glyph must have been placed, since a page of -1 has no
        // pixels to index.
        const auto& pixels = atlas.PagePixels(glyph.page);
        int ink = 0;
        for (int y = glyph.origin.y; y < glyph.origin.y + glyph.size.y; ++y)
            for (int x = glyph.origin.x; x < glyph.origin.x + glyph.size.x; ++x)
                ink += pixels[size_t(y) * size_t(atlas.PageSize()) + size_t(x)] > 0;
        return ink;
    }
    // Declared in the fixture so that it outlives the atlas each test builds over it as a local.
    FontFace face;
};

TEST_F(GlyphAtlasTest, AGlyphIsRenderedOnceAndCachedPerSize) {
    GlyphAtlas atlas(face);
    const AtlasGlyph first = atlas.Glyph(U'中', 32);
    EXPECT_EQ(atlas.RenderedCount(), 1);
    ASSERT_EQ(first.page, 0);
    EXPECT_GT(first.size.x, 10);
    EXPECT_GT(first.advance, 25.0f);
    // More than an eighth of the rectangle must be inked, which tells a drawn character from a
    // blank or barely touched slot: for 30 x 30 pixels, more than 112.
    EXPECT_GT(InkInside(atlas, first), first.size.x * first.size.y / 8);

    const AtlasGlyph again = atlas.Glyph(U'中', 32);
    EXPECT_EQ(atlas.RenderedCount(), 1);
    EXPECT_EQ(again.origin, first.origin);
    EXPECT_EQ(again.uvMin, first.uvMin);

    // The size is part of the cache key, so the same character at 64 is rendered again. Doubling
    // the size need only give about one and a half times the measurements, which leaves room for
    // rounding.
    const AtlasGlyph larger = atlas.Glyph(U'中', 64);
    EXPECT_EQ(atlas.RenderedCount(), 2);
    EXPECT_GT(larger.size.y, first.size.y * 3 / 2);
    EXPECT_GT(larger.advance, first.advance * 1.5f);
    EXPECT_NE(larger.origin, first.origin);

    // A space has an advance and nothing to draw.
    const AtlasGlyph space = atlas.Glyph(U' ', 32);
    // Page -1 marks a glyph with no pixels; text still moves on by its advance.
    EXPECT_EQ(space.page, -1);
    EXPECT_GT(space.advance, 0.0f);
}

TEST_F(GlyphAtlasTest, AFullPageAddsAnotherAndKeepsEarlierGlyphsInPlace) {
    GlyphAtlas atlas(face, 128);  // about a dozen 30-pixel glyphs a page
    const std::u32string text = U"开始游戏金币设置关卡升级奖励视频广告音乐声效继续领取双倍胜利失败";
    const AtlasGlyph firstBefore = atlas.Glyph(text[0], 30);
    for (char32_t c : text) atlas.Glyph(c, 30);
    EXPECT_GE(atlas.PageCount(), 2);
    // Holds only while the characters of the text are all different. There are 32, and the first,
    // asked for before the loop, comes from the cache when the loop reaches it.
    EXPECT_EQ(atlas.RenderedCount(), int(text.size()));

    const AtlasGlyph firstAfter = atlas.Glyph(text[0], 30);
    EXPECT_EQ(firstAfter.page, firstBefore.page);
    EXPECT_EQ(firstAfter.origin, firstBefore.origin);
    EXPECT_GT(InkInside(atlas, firstAfter), 0);

    // No two glyphs on a page overlap, and each lies inside its page.
    for (int page = 0; page < atlas.PageCount(); ++page) {
        std::vector<AtlasGlyph> onPage;
        // Asking for each glyph again only reads the cache, so the page count stays put while the
        // outer loop runs.
        for (char32_t c : text)
            if (const AtlasGlyph& g = atlas.Glyph(c, 30); g.page == page) onPage.push_back(g);
        EXPECT_FALSE(onPage.empty()) << "page " << page;
        for (size_t i = 0; i < onPage.size(); ++i) {
            const AtlasGlyph& a = onPage[i];
            EXPECT_GE(a.origin.x, 0);
            EXPECT_LE(a.origin.x + a.size.x, atlas.PageSize());
            EXPECT_LE(a.origin.y + a.size.y, atlas.PageSize());
            for (size_t j = i + 1; j < onPage.size(); ++j) {
                const AtlasGlyph& b = onPage[j];
                // One separating side is enough, and touching edges count as apart: a glyph 30
                // wide at x 0 may have a neighbour at x 30.
                const bool apart = a.origin.x + a.size.x <= b.origin.x || b.origin.x + b.size.x <= a.origin.x ||
                                   a.origin.y + a.size.y <= b.origin.y || b.origin.y + b.size.y <= a.origin.y;
                EXPECT_TRUE(apart) << "glyphs " << i << " and " << j << " overlap on page " << page;
            }
        }
    }
}

TEST_F(GlyphAtlasTest, ReportsTheRowsToUploadOnce) {
    GlyphAtlas atlas(face, 256);
    int first = -1;
    int count = 0;
    EXPECT_FALSE(atlas.TakeDirtyRows(0, first, count));  // no page yet
    const AtlasGlyph glyph = atlas.Glyph(U'币', 40);
    // The reported range may be larger than the glyph but must cover its rows: for origin 1 and
    // height 36, it starts at 1 or above and ends at 37 or beyond.
    ASSERT_TRUE(atlas.TakeDirtyRows(0, first, count));
    EXPECT_LE(first, glyph.origin.y);
    EXPECT_GE(first + count, glyph.origin.y + glyph.size.y);
    // Taking the rows also clears them, so a caller that takes a range has to upload it then.
    EXPECT_FALSE(atlas.TakeDirtyRows(0, first, count));
    atlas.Glyph(U'币', 40);  // cached: nothing new to upload
    EXPECT_FALSE(atlas.TakeDirtyRows(0, first, count));
}

TEST_F(GlyphAtlasTest, AGlyphLargerThanAPageIsMeasuredButNotPlaced) {
    GlyphAtlas atlas(face, 32);
    const AtlasGlyph huge = atlas.Glyph(U'中', 100);
    EXPECT_EQ(huge.page, -1);
    EXPECT_GT(huge.advance, 80.0f);
    // The size is checked before a page is added, so a glyph that can never fit leaves no empty
    // page behind.
    EXPECT_EQ(atlas.PageCount(), 0);
}

TEST(TextRendererSizing, StepsKeepAFewSizesNeverMuchLargerThanAsked) {
    using Sizing = engine::TextRenderer::Sizing;
    std::set<int> used;
    for (float asked = 6; asked <= 250; asked += 0.37f) {
        const int exact = engine::TextRenderer::RasterSize(asked, Sizing::Exact);
        EXPECT_EQ(exact, int(std::lround(asked)));
        const int stepped = engine::TextRenderer::RasterSize(asked, Sizing::Steps);
        // A step is never below the size asked, so glyphs are drawn at their own size or scaled
        // down, which keeps them sharp. The next check limits the excess: 20 may become at most
        // 30.
        EXPECT_GE(float(stepped), asked);
        EXPECT_LE(float(stepped), std::max(asked * 1.5f, 8.0f)) << asked;
        used.insert(stepped);
    }
    // Exact would use 245 sizes over this range, 6 to 250, each with its own cached glyphs; steps
    // hold that to eleven.
    EXPECT_LE(used.size(), 11u);
    // Larger than the atlas takes: rendered at the largest size and drawn scaled up.
    EXPECT_EQ(engine::TextRenderer::RasterSize(1000, Sizing::Exact), engine::TextRenderer::kMaxRasterSize);
    // The cap wins over the rule that a step is at least the size asked.
    EXPECT_EQ(engine::TextRenderer::RasterSize(1000, Sizing::Steps), engine::TextRenderer::kMaxRasterSize);
}

}  // namespace
