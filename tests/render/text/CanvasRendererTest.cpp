// The canvas drawn into a hidden window: what lands where, in coarse pixel facts. The canvas
// scale here is 0.5, so an element of 400 x 200 canvas units is 200 x 100 pixels.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/CanvasRenderer.h"
#include "engine/render/IconShapes.h"
#include "engine/ui/UiModule.h"
#include "tests/render/text/CanvasFixture.h"

namespace {

using engine::Color;
using engine::Image;
using engine::ImageFillMethod;
using engine::PixelImage;
using engine::SceneObject;
using engine::TextAlignment;
using engine::TextLabel;

using CanvasRendererTest = rendertest::CanvasFixture;
using rendertest::Box;

TEST_F(CanvasRendererTest, AnImageFillsItsRectangleInItsColourAndNothingElse) {
    MakeImage("Red", {100, 300}, {400, 200}, {1, 0, 0, 1});
    const PixelImage image = Draw();
    const Box box = PixelsOf({100, 300}, {400, 200});
    // Inside (one pixel in from each edge, where anti-aliasing may blend) it is all red.
    EXPECT_EQ(Count(image, box.x0 + 1, box.y0 + 1, box.x1 - 1, box.y1 - 1, Red), Area({box.x0 + 1, box.y0 + 1, box.x1 - 1, box.y1 - 1}));
    EXPECT_EQ(image.At((box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2), glm::u8vec4(255, 0, 0, 255));
    // Everything else stays the cleared black.
    const int lit = Count(image, 0, 0, image.width, image.height, Lit);
    EXPECT_LE(lit, Area(box) + 2 * (box.x1 - box.x0 + box.y1 - box.y0) + 4);
    EXPECT_EQ(Count(image, 0, 0, image.width, box.y0 - 1, Lit), 0);
    EXPECT_EQ(Count(image, box.x1 + 1, 0, image.width, image.height, Lit), 0);
}

TEST_F(CanvasRendererTest, RoundedCornersLeaveTheCornersEmpty) {
    Image* card = MakeImage("Card", {0, 0}, {400, 400}, {1, 0, 0, 1});
    card->cornerRadius = 100;  // 50 pixels
    const PixelImage image = Draw();
    const Box box = PixelsOf({0, 0}, {400, 400});
    EXPECT_FALSE(Lit(image.At(box.x0 + 3, box.y0 + 3)));
    EXPECT_FALSE(Lit(image.At(box.x1 - 4, box.y1 - 4)));
    EXPECT_TRUE(Red(image.At((box.x0 + box.x1) / 2, box.y0 + 2)));  // the middle of an edge
    EXPECT_TRUE(Red(image.At(box.x0 + 30, box.y0 + 30)));          // inside the corner's arc
}

TEST_F(CanvasRendererTest, FillAmountsCoverTheirPart) {
    struct Case {
        ImageFillMethod method;
        float fill;
        float coverage;
        glm::vec2 inside, outside;  // fractions of the box from its top-left
    };
    const Case cases[] = {
        {ImageFillMethod::Horizontal, 0.5f, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
        {ImageFillMethod::Horizontal, 0.0f, 0.0f, {-1, -1}, {0.1f, 0.5f}},
        {ImageFillMethod::Vertical, 0.25f, 0.25f, {0.5f, 0.9f}, {0.5f, 0.6f}},
        // clockwise from twelve o'clock: a quarter is the top-right quadrant
        {ImageFillMethod::Radial, 0.25f, 0.25f, {0.75f, 0.25f}, {0.25f, 0.25f}},
        {ImageFillMethod::Radial, 0.75f, 0.75f, {0.25f, 0.75f}, {0.25f, 0.25f}},
    };
    Image* bar = MakeImage("Bar", {0, 0}, {400, 400}, {1, 0, 0, 1});
    const Box box = PixelsOf({0, 0}, {400, 400});
    for (const Case& c : cases) {
        bar->fillMethod = c.method;
        bar->SetFillAmount(c.fill);
        const PixelImage image = Draw();
        const float covered = float(Count(image, box.x0, box.y0, box.x1, box.y1, Red)) / float(Area(box));
        const std::string what = std::to_string(int(c.method)) + " fill " + std::to_string(c.fill);
        EXPECT_NEAR(covered, c.coverage, 0.02f) << what;
        const auto at = [&](glm::vec2 f) {
            return image.At(box.x0 + int(f.x * float(box.x1 - box.x0)), box.y0 + int(f.y * float(box.y1 - box.y0)));
        };
        if (c.inside.x >= 0) {
            EXPECT_TRUE(Red(at(c.inside))) << what;
        }
        EXPECT_FALSE(Lit(at(c.outside))) << what;
    }
}

TEST_F(CanvasRendererTest, OpacityGroupsFadeTheirWholeSubtree) {
    SceneObject* page = Element("Page", {0, 0}, {1080, 1920});
    auto* group = page->AddComponent<engine::OpacityGroup>();
    MakeImage("Panel", {0, 0}, {400, 400}, {1, 1, 1, 1}, page);
    auto* label = Element("Title", {0, 400}, {600, 160}, page)->AddComponent<TextLabel>();
    label->text = "暂停";
    label->fontSize = 100;

    const Box panel = PixelsOf({0, 0}, {400, 400});
    const glm::ivec2 centre((panel.x0 + panel.x1) / 2, (panel.y0 + panel.y1) / 2);
    EXPECT_EQ(Draw().At(centre.x, centre.y), glm::u8vec4(255, 255, 255, 255));

    group->SetAlpha(0.5f);
    EXPECT_NEAR(Draw().At(centre.x, centre.y).r, 128, 3);

    group->SetAlpha(0);
    const PixelImage hidden = Draw();
    EXPECT_EQ(Count(hidden, 0, 0, hidden.width, hidden.height, Lit), 0);
    EXPECT_EQ(canvasRenderer->DrawCallsLastFrame(), 0);
}

TEST_F(CanvasRendererTest, AChineseLabelInksInsideItsRectangleOnly) {
    auto* label = Element("Start", {0, -200}, {600, 160})->AddComponent<TextLabel>();
    label->text = "开始游戏";
    label->fontSize = 100;  // 50 pixels
    label->color = {1, 1, 1, 1};
    const Box box = PixelsOf({0, -200}, {600, 160});
    const PixelImage image = Draw();
    const int inside = Count(image, box.x0, box.y0, box.x1, box.y1, White);
    // Four 50-pixel ideographs ink a good part of their 200 x 50 strip.
    EXPECT_GT(inside, 2000);
    EXPECT_EQ(Count(image, 0, 0, image.width, image.height, White), inside);
    // Centred: about as much ink left of the middle as right of it, and the top and bottom
    // fifths of the box (outside the one 50-pixel line) empty.
    const int mid = (box.x0 + box.x1) / 2;
    const float left = float(Count(image, box.x0, box.y0, mid, box.y1, White));
    EXPECT_NEAR(left / float(inside), 0.5f, 0.1f);
    EXPECT_EQ(Count(image, box.x0, box.y0, box.x1, box.y0 + 10, White), 0);
    EXPECT_EQ(Count(image, box.x0, box.y1 - 10, box.x1, box.y1, White), 0);
}

// A yellow number over a pale sky is lost without its rim; with one, dark wraps every letter
// and fades with the label.
TEST_F(CanvasRendererTest, ALabelWithARimIsWrappedInDarkAndTheRimFadesWithIt) {
    MakeImage("Sky", {0, 0}, {1200, 1200}, {0.8f, 0.9f, 1, 1});
    auto* label = Element("Number", {0, 0}, {600, 200})->AddComponent<TextLabel>();
    label->text = "125";
    label->fontSize = 120;  // 60 pixels
    label->color = {1, 0.89f, 0.24f, 1};
    label->outlineWidth = 0.09f;
    const auto yellow = [](glm::u8vec4 p) { return p.r > 230 && p.g > 200 && p.b < 90; };
    const auto dark = [](glm::u8vec4 p) { return p.r < 80 && p.g < 80 && p.b < 80; };
    const Box box = PixelsOf({0, 0}, {600, 200});

    const PixelImage image = Draw();
    const int letters = Count(image, box.x0, box.y0, box.x1, box.y1, yellow);
    ASSERT_GT(letters, 300);
    EXPECT_GT(Count(image, box.x0, box.y0, box.x1, box.y1, dark), letters / 3);
    int edges = 0, rimmed = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0 + 8; x < box.x1; ++x)
            if (yellow(image.At(x, y)) && !yellow(image.At(x - 1, y))) {
                ++edges;
                bool found = false;
                for (int step = 1; step <= 7 && !found; ++step) found = dark(image.At(x - step, y));
                rimmed += found;
            }
    ASSERT_GT(edges, 10);
    EXPECT_GT(rimmed, edges * 8 / 10) << "dark just outside the letters' left edges";

    label->color.a = 0;
    EXPECT_EQ(Count(Draw(), box.x0, box.y0, box.x1, box.y1, dark), 0) << "a faded label leaves no rim behind";
    label->color.a = 1;
    label->outlineWidth = 0;
    EXPECT_EQ(Count(Draw(), box.x0, box.y0, box.x1, box.y1, dark), 0) << "no rim unless asked";
}

TEST_F(CanvasRendererTest, LabelsAlignAndWrapInsideTheirRectangle) {
    auto* label = Element("Hint", {0, 0}, {800, 600})->AddComponent<TextLabel>();
    label->text = "金币";
    label->fontSize = 80;  // 40 pixels; the box is 400 x 300
    const Box box = PixelsOf({0, 0}, {800, 600});
    const auto inkCentre = [&](const PixelImage& image) {
        glm::vec2 sum(0);
        int n = 0;
        for (int y = box.y0; y < box.y1; ++y)
            for (int x = box.x0; x < box.x1; ++x)
                if (White(image.At(x, y))) {
                    sum += glm::vec2(x, y);
                    ++n;
                }
        EXPECT_GT(n, 200);
        return n ? (sum / float(n) - glm::vec2(box.x0, box.y0)) / glm::vec2(box.x1 - box.x0, box.y1 - box.y0) : sum;
    };
    struct Case {
        TextAlignment alignment;
        glm::vec2 centre;  // of the ink, as fractions of the box from its top-left
    };
    const Case cases[] = {
        {TextAlignment::TopLeft, {0.1f, 0.07f}}, {TextAlignment::Center, {0.5f, 0.5f}},
        {TextAlignment::BottomRight, {0.9f, 0.93f}}, {TextAlignment::Left, {0.1f, 0.5f}},
    };
    for (const Case& c : cases) {
        label->alignment = c.alignment;
        const glm::vec2 centre = inkCentre(Draw());
        EXPECT_NEAR(centre.x, c.centre.x, 0.05f) << int(c.alignment);
        EXPECT_NEAR(centre.y, c.centre.y, 0.05f) << int(c.alignment);
    }

    // Twenty ideographs are 800 pixels: they wrap into three lines of the 400-pixel box.
    label->alignment = TextAlignment::TopLeft;
    label->text = "每一关的最后都有强大的敌人等着你快去招募更多的士兵";
    const PixelImage wrapped = Draw();
    EXPECT_EQ(Count(wrapped, box.x1, 0, wrapped.width, wrapped.height, White), 0);
    int lines = 0;
    bool inLine = false;
    for (int y = box.y0; y < box.y1; ++y) {
        const bool ink = Count(wrapped, box.x0, y, box.x1, y + 1, White) > 0;
        lines += ink && !inLine;
        inLine = ink;
    }
    EXPECT_EQ(lines, 3);
}

TEST_F(CanvasRendererTest, IconsDrawTheirShapeAndUnknownNamesWarnOnce) {
    Image* coin = MakeImage("Coin", {-200, 0}, {200, 200}, {1, 0.8f, 0, 1});
    coin->icon = "coin";
    Image* odd = MakeImage("Odd", {200, 0}, {200, 200}, {1, 0, 0, 1});
    odd->icon = "no-such-icon";
    const Box coinBox = PixelsOf({-200, 0}, {200, 200});
    const Box oddBox = PixelsOf({200, 0}, {200, 200});

    PixelImage image = Draw();
    // A round coin: its centre is gold, its corners are not.
    EXPECT_TRUE(Lit(image.At((coinBox.x0 + coinBox.x1) / 2, (coinBox.y0 + coinBox.y1) / 2)));
    EXPECT_FALSE(Lit(image.At(coinBox.x0 + 2, coinBox.y0 + 2)));
    const float coinCover = float(Count(image, coinBox.x0, coinBox.y0, coinBox.x1, coinBox.y1, Lit)) / float(Area(coinBox));
    EXPECT_NEAR(coinCover, 3.1416f * 0.92f * 0.92f / 4, 0.05f);
    // An unknown icon is the plain block, with one warning however often it is drawn.
    EXPECT_EQ(Count(image, oddBox.x0 + 1, oddBox.y0 + 1, oddBox.x1 - 1, oddBox.y1 - 1, Red),
              Area({oddBox.x0 + 1, oddBox.y0 + 1, oddBox.x1 - 1, oddBox.y1 - 1}));
    image = Draw();
    EXPECT_EQ(Log().Count("canvas: unknown icon 'no-such-icon' on 'Odd', drawn as a plain image"), 1u);

    // Every named icon draws something inside its box and leaves part of it empty.
    for (std::string_view name : engine::IconShapes::Names()) {
        coin->icon = std::string(name);
        image = Draw();
        const float cover = float(Count(image, coinBox.x0, coinBox.y0, coinBox.x1, coinBox.y1, Lit)) / float(Area(coinBox));
        EXPECT_GT(cover, 0.1f) << name;
        EXPECT_LT(cover, 0.9f) << name;
    }
}

TEST_F(CanvasRendererTest, ASortedScreenOfWidgetsIsOneDrawCall) {
    // A second canvas with a higher sort order draws over the first one.
    SceneObject* overlay = Make("Overlay");
    overlay->AddComponent<engine::Canvas>()->sortOrder = 5;
    auto* cover = Make("Cover", overlay)->AddComponent<engine::RectLayout>();
    cover->sizeDelta = {200, 200};
    cover->Owner().AddComponent<Image>()->color = {0, 0, 1, 1};

    MakeImage("Under", {0, 0}, {400, 400}, {1, 0, 0, 1});
    for (int i = 0; i < 12; ++i) {
        MakeImage("Button" + std::to_string(i), {-400 + 70.0f * float(i), -700}, {60, 60}, {0, 1, 0, 1});
        auto* label = Element("Label" + std::to_string(i), {-400 + 70.0f * float(i), -800}, {60, 60})->AddComponent<TextLabel>();
        label->text = std::to_string(i) + "级";
        label->fontSize = 30;
    }
    const PixelImage image = Draw();
    EXPECT_EQ(image.At(kWidth / 2, kHeight / 2), glm::u8vec4(0, 0, 255, 255));  // the overlay on top
    EXPECT_TRUE(Red(image.At(kWidth / 2 - 80, kHeight / 2)));
    EXPECT_EQ(canvasRenderer->DrawCallsLastFrame(), 1);
}

}  // namespace
