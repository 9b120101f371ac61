// The canvas keeps each label's layout between frames: a label is laid out again only when its
// text, size, box, alignment or the font changed, and what is drawn is always what a renderer
// seeing the label for the first time would draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/UiStats.h"
#include "tests/render/text/CanvasFixture.h"

namespace {

using engine::PixelImage;
using engine::SceneObject;
using engine::TextAlignment;
using engine::TextLabel;
using rendertest::Box;

// Where the white ink of an image is, and how much of it there is.
struct Ink {
    // Starts inside out so the first white pixel sets all four edges. x1 and y1 lie one past the
    // last pixel, and the sizes and centre mean something only once pixels is above zero.
    Box bounds{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    int pixels = 0;

    int Width() const { return bounds.x1 - bounds.x0; }
    int Height() const { return bounds.y1 - bounds.y0; }
    float CentreX() const { return float(bounds.x0 + bounds.x1) * 0.5f; }
};

// The tests combine two checks: the world's layout counter shows when work was done, and comparing
// pixels with a second renderer shows that the kept result is still right.
class CanvasLabelLayoutTest : public rendertest::CanvasFixture {
protected:
    TextLabel* MakeLabel(const std::string& name, glm::vec2 position, glm::vec2 size, const std::string& value) {
        auto* label = Element(name, position, size)->AddComponent<TextLabel>();
        label->text = value;
        label->fontSize = 80;  // 40 pixels
        return label;
    }
    // A running total for the world, whichever renderer did the work, so the tests compare
    // differences from a baseline.
    uint64_t Layouts() { return engine::UiStats::Of(World()).TextLayouts(); }

    static Ink InkOf(const PixelImage& image) {
        Ink ink;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                // White needs all three channels above 100, so red images and the faintest edge
                // pixels of a glyph are not counted as ink.
                if (!White(image.At(x, y))) continue;
                // The + 1 keeps the far edges exclusive: a lone pixel at (10, 20) gives 10, 20,
                // 11, 21, which is 1 wide and 1 high.
                ink.bounds = {std::min(ink.bounds.x0, x), std::min(ink.bounds.y0, y), std::max(ink.bounds.x1, x + 1),
                              std::max(ink.bounds.y1, y + 1)};
                ++ink.pixels;
            }
        return ink;
    }
    // What a renderer that has never seen the labels draws now: laid out from scratch.
    PixelImage DrawFresh() {
        // A new renderer over the fixture's own text object: the font is the same, but no layouts
        // are kept from earlier draws.
        engine::CanvasRenderer renderer(text);
        std::string error;
        EXPECT_TRUE(renderer.Initialize(error)) << error;
        return Render([&] { renderer.Draw(World(), viewport); });
    }
    // The last draw's pixels are exactly those of a fresh layout.
    void ExpectSameAsFresh(const PixelImage& drawn, const std::string& what) {
        // Without a rise in this count the comparison could pass on two images without text. The
        // fresh draw adds to the total, so callers check their own counts first or take a new
        // baseline afterwards.
        const uint64_t layouts = Layouts();
        // This draws the world as it is now, so nothing may change between the caller's draw and
        // this call.
        const PixelImage expected = DrawFresh();
        ASSERT_GT(Layouts(), layouts) << what << ": the fresh renderer had no text to lay out";
        EXPECT_TRUE(drawn.rgba == expected.rgba) << what << ": the kept layout drew other pixels than a fresh one";
    }
};

TEST_F(CanvasLabelLayoutTest, ALabelThatDoesNotChangeIsLaidOutOnceOverManyFrames) {
    TextLabel* coins = MakeLabel("Coins", {0, 300}, {600, 160}, "金币 1200");
    // Something besides the label in every frame; being red, it adds nothing to the ink.
    MakeImage("Panel", {0, -300}, {400, 200}, {1, 0, 0, 1});
    const uint64_t before = Layouts();
    const PixelImage first = Draw();
    EXPECT_EQ(Layouts() - before, 1u);
    EXPECT_GT(InkOf(first).pixels, 500);

    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        const PixelImage image = Draw();
        ASSERT_TRUE(image.rgba == first.rgba) << "frame " << frame;
    }
    EXPECT_EQ(Layouts() - before, 1u);
    EXPECT_EQ(engine::UiStats::Of(World()).LabelsDrawnLastFrame(), 1);

    // Hidden and shown again, or faded out and in, it keeps its layout.
    coins->Owner().SetActive(false);
    EXPECT_EQ(InkOf(Draw()).pixels, 0);
    EXPECT_EQ(engine::UiStats::Of(World()).LabelsDrawnLastFrame(), 0);
    coins->Owner().SetActive(true);
    coins->color.a = 0;
    Draw();
    coins->color.a = 1;
    EXPECT_TRUE(Draw().rgba == first.rgba);
    // Still the single layout of the first draw: colour is not part of what a layout depends on,
    // and a frame without the label does not discard it.
    EXPECT_EQ(Layouts() - before, 1u);
}

TEST_F(CanvasLabelLayoutTest, EachChangeLaysTheLabelOutOnceAndTheInkFollows) {
    struct Case {
        const char* what;
        const char* text;
        std::function<void(TextLabel&, engine::RectLayout&)> change;
        std::function<bool(const Ink& before, const Ink& after)> follows;
    };
    // The limits leave room for glyph shapes and rounding. Font size and scale both grow by 1.5
    // but only 1.3 is asked, as 13 / 10 in whole numbers. Two 40-pixel glyphs centred in 400
    // pixels start about 160 from the left edge, so aligning left must move the ink by more than
    // 100.
    const Case cases[] = {
        {"text", "金币", [](TextLabel& l, engine::RectLayout&) { l.SetText("金币金币金币"); },
         [](const Ink& b, const Ink& a) { return a.Width() > b.Width() * 2; }},
        {"font size", "金币", [](TextLabel& l, engine::RectLayout&) { l.fontSize = 120; },
         [](const Ink& b, const Ink& a) { return a.Height() > b.Height() * 13 / 10; }},
        // 160 pixels hold four 40-pixel ideographs: six wrap onto a second line.
        {"box size", "开始游戏领取", [](TextLabel&, engine::RectLayout& r) { r.sizeDelta.x = 320; },
         [](const Ink&, const Ink& a) { return a.Width() <= 160 && a.Height() > 60; }},
        {"alignment", "金币", [](TextLabel& l, engine::RectLayout&) { l.alignment = TextAlignment::Left; },
         [](const Ink& b, const Ink& a) { return a.bounds.x0 < b.bounds.x0 - 100 && a.bounds.x0 < 125; }},
        {"scale", "金币", [](TextLabel&, engine::RectLayout& r) { r.SetLocalScale({1.5f, 1.5f, 1}); },
         [](const Ink& b, const Ink& a) { return a.Height() > b.Height() * 13 / 10; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A 400-pixel box in the middle of the screen.
        TextLabel* label = MakeLabel(c.what, {0, 0}, {800, 300}, c.text);
        // Taken anew for each case, since the total carries on from the cases before.
        const uint64_t before = Layouts();
        const Ink unchanged = InkOf(Draw());
        // The second draw must reuse the first one's layout, so the two together count as one.
        Draw();
        ASSERT_EQ(Layouts() - before, 1u);

        c.change(*label, *label->Owner().GetComponent<engine::RectLayout>());
        const PixelImage changed = Draw();
        EXPECT_EQ(Layouts() - before, 2u);
        EXPECT_TRUE(c.follows(unchanged, InkOf(changed)))
            << "ink " << unchanged.Width() << "x" << unchanged.Height() << " at " << unchanged.bounds.x0 << " became "
            << InkOf(changed).Width() << "x" << InkOf(changed).Height() << " at " << InkOf(changed).bounds.x0;
        ExpectSameAsFresh(changed, c.what);

        // Read after the fresh comparison, whose own layouts would otherwise look like a repeat by
        // the kept renderer.
        const uint64_t settled = Layouts();
        EXPECT_TRUE(Draw().rgba == changed.rgba);
        EXPECT_EQ(Layouts(), settled) << "laid out again with nothing changed";
        // Each case measures all the white ink on the screen, so this label has to be gone before
        // the next one is drawn.
        engine::Destroy(label->Owner());
        Frames(1);
    }
}

TEST_F(CanvasLabelLayoutTest, ALabelSlidingWithItsRectangleIsDrawnWhereTheRectangleIsWithoutALayout) {
    TextLabel* label = MakeLabel("Banner", {-300, 0}, {400, 200}, "胜利");
    auto* rect = label->Owner().GetComponent<engine::RectLayout>();
    // The ink's centre from the rectangle's, in image coordinates (top-down, where the canvas
    // runs bottom-up).
    const auto offset = [&](const Ink& ink) {
        // Reads the rectangle at the time of the call, so it must follow the draw it is compared
        // with before the next step. A centre 300 pixels up from the bottom becomes row kHeight -
        // 300.
        const glm::vec2 centre = rect->ScreenRect().Center();
        return glm::vec2(ink.bounds.x0 + ink.bounds.x1, ink.bounds.y0 + ink.bounds.y1) * 0.5f -
               glm::vec2(centre.x, float(kHeight) - centre.y);
    };
    const uint64_t before = Layouts();
    const Ink start = InkOf(Draw());
    ASSERT_GT(start.pixels, 300);
    // Glyph ink is rarely centred exactly in its box, so the slide is held to this first offset
    // and not to zero.
    const glm::vec2 startOffset = offset(start);
    EXPECT_LT(glm::length(startOffset), 4.0f);
    // A canvas unit is half a pixel: the slide crosses 300 x 250 pixels, a fifth of it a step.
    engine::UiTweens::AnchoredPosition(*rect, {300, 500}, 0.5f).SetEase(engine::Ease::Linear);
    // Five steps of 0.1 cover the 0.5 seconds, each moving 60 pixels across and 50 up; the sixth
    // draws the label at rest. Whole-pixel moves let the ink count stay equal, and the offset may
    // differ by about one pixel.
    for (int step = 0; step < 6; ++step) {
        Step(0.1f);
        const Ink ink = InkOf(Draw());
        EXPECT_LT(glm::length(offset(ink) - startOffset), 1.01f) << "step " << step;
        EXPECT_EQ(ink.pixels, start.pixels) << "step " << step;
    }
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 300);
    // Checked before the fresh comparison below, which lays the label out once more.
    EXPECT_EQ(Layouts() - before, 1u);
    ExpectSameAsFresh(Draw(), "after the slide");
}

TEST_F(CanvasLabelLayoutTest, DestroyedLabelsLetTheirLayoutsGo) {
    std::vector<TextLabel*> labels;
    for (int i = 0; i < 5; ++i)
        labels.push_back(MakeLabel("Label" + std::to_string(i), {0, 600 - 300.0f * float(i)}, {600, 160}, std::to_string(i) + "级"));
    Draw();
    EXPECT_EQ(canvasRenderer->KeptLayouts(), 5u);
    // The vector still holds pointers to the three destroyed labels, so it is not read again after
    // this loop.
    for (int i = 0; i < 3; ++i) engine::Destroy(labels[size_t(i)]->Owner());
    Frames(1);
    Draw();
    EXPECT_EQ(canvasRenderer->KeptLayouts(), 2u);
}

TEST_F(CanvasLabelLayoutTest, OpeningTheFontAgainLaysEveryLabelOutAgain) {
    MakeLabel("Title", {0, 400}, {800, 200}, "关卡 3");
    MakeLabel("Hint", {0, -400}, {800, 200}, "点击开始");
    Draw();
    // Both labels already have layouts here, so the two counted below can only come from opening
    // the font again.
    const uint64_t before = Layouts();
    std::string error;
    // The same font is opened again and no label is touched, so comparing label properties alone
    // would miss the change.
    ASSERT_TRUE(text.Initialize(text.Font(), error)) << error;
    const PixelImage image = Draw();
    EXPECT_EQ(Layouts() - before, 2u);
    ExpectSameAsFresh(image, "after the font was opened again");
}

}  // namespace
