// Layout rectangles through the parent chain, and canvas scaling to the screen.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/reflect/Reflect.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace uitest {
namespace {

// Checks where elements land on the screen, by comparing the rectangle in pixels with one worked
// out by hand. Each test places elements under a canvas or another element, and ScreenRect then
// resolves anchors, pivot, offset, size and scale through the parents up to the screen. The canvas
// turns its own units into pixels with a factor taken from the screen size, so the later tests
// change the screen and the match value and read the same elements again. No test steps a frame: a
// rectangle reflects the values set just before it is read.
class LayoutTest : public UiFixture {};

// Edges are compared in pixels with a tolerance of 1e-3, since factors such as 1.21875 leave
// rounding in the result. The checks do not stop at the first failure, so a wrong rectangle
// reports each edge that is off.
void ExpectRect(const UiRect& actual, glm::vec2 min, glm::vec2 max) {
    EXPECT_NEAR(actual.min.x, min.x, 1e-3) << "min.x";
    EXPECT_NEAR(actual.min.y, min.y, 1e-3) << "min.y";
    EXPECT_NEAR(actual.max.x, max.x, 1e-3) << "max.x";
    EXPECT_NEAR(actual.max.y, max.y, 1e-3) << "max.y";
}

// Size is the anchor span plus the given size, and the pivot point sits at the same fraction of
// the anchor span plus the position. The inset case gives 1080 - 100 = 980 by 1920 - 40 = 1880,
// centred, so it runs from (50, 20) to (1030, 1900). Scale then works around the pivot: mirrored
// from x = 540, a width of 100 covers 440 to 540, and min stays the smaller corner.
TEST_F(LayoutTest, AnchorsPivotPositionAndSizeUnderTheCanvas) {
    struct Case {
        const char* name;
        Placement placement;
        glm::vec3 scale;
        glm::vec2 min, max;
    };
    // Screen 1080 x 1920 = the reference: one unit is one pixel.
    const Case cases[] = {
        {"centred point anchor", {.size = {200, 100}}, {1, 1, 1}, {440, 910}, {640, 1010}},
        {"offset from the anchor", {.position = {100, -50}, .size = {200, 100}}, {1, 1, 1}, {540, 860}, {740, 960}},
        {"stretched over the parent", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}}, {1, 1, 1}, {0, 0}, {1080, 1920}},
        {"stretched with an inset",
         {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-100, -40}},
         {1, 1, 1}, {50, 20}, {1030, 1900}},
        {"bottom-left corner, pivot at its corner",
         {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .position = {20, 30}, .size = {100, 50}},
         {1, 1, 1}, {20, 30}, {120, 80}},
        {"top-right corner, pivot at its corner",
         {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .position = {-10, -10}, .size = {100, 50}},
         {1, 1, 1}, {970, 1860}, {1070, 1910}},
        {"top strip stretched across",
         {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {0, 200}},
         {1, 1, 1}, {0, 1720}, {1080, 1920}},
        {"scaled around a centred pivot", {.size = {100, 100}}, {2, 2, 1}, {440, 860}, {640, 1060}},
        {"scaled around a corner pivot",
         {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .size = {100, 100}},
         {0.5f, 3, 1}, {0, 0}, {50, 300}},
        {"zero scale collapses onto the pivot", {.position = {10, 0}}, {0, 0, 0}, {550, 960}, {550, 960}},
        {"mirrored by a negative scale", {.pivot = {0, 0.5f}, .size = {100, 100}}, {-1, 1, 1}, {440, 910}, {540, 1010}},
    };
    Canvas* canvas = MakeCanvas();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Elements of earlier cases stay under the canvas. They do not disturb later ones, because
        // a rectangle depends on its parents and not on its siblings.
        RectLayout* layout = Element(c.name, &canvas->Owner(), c.placement);
        layout->SetLocalScale(c.scale);
        ExpectRect(layout->ScreenRect(), c.min, c.max);
    }
}

TEST_F(LayoutTest, ParentsPassTheirRectangleAndScaleDown) {
    Canvas* canvas = MakeCanvas();
    RectLayout* panel = Element("Panel", &canvas->Owner(),
                                {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .position = {100, 100}, .size = {400, 400}});
    panel->SetLocalScale({0.5f, 0.5f, 1});
    ExpectRect(panel->ScreenRect(), {100, 100}, {300, 300});

    // Offsets and sizes of a child are in the parent's (halved) units.
    RectLayout* child = Element("Child", &panel->Owner(), {.position = {100, 0}, .size = {100, 100}});
    // In panel units the pivot is at 200 + 100 = 300 across and 200 up. Halved and moved by the
    // panel's corner, that is (250, 200) on screen, with a size of 50 by 50.
    ExpectRect(child->ScreenRect(), {225, 175}, {275, 225});

    // An object without a rectangle in between passes its parent's through.
    SceneObject* holder = Make("Holder", &panel->Owner());
    // This scale must have no effect on the layout below. If it counted, the grandchild would come
    // out four times too large.
    holder->Node().SetLocalScale({4, 4, 4});
    RectLayout* grandchild = Element("Grandchild", holder, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-40, 0}});
    // Its width is 400 - 40 = 360 units, or 180 pixels, centred on x = 200. Size below stays in
    // the element's own units, before the panel's scale.
    ExpectRect(grandchild->ScreenRect(), {110, 100}, {290, 300});
    EXPECT_EQ(grandchild->Size(), glm::vec2(360, 400));

    // The pivot's screen position, and placing it there, go through the same chain.
    EXPECT_EQ(child->ScreenPosition(), glm::vec2(250, 200));
    // Setting a screen position runs the chain backwards: (150 - 100) / 0.5 = 100 and (260 - 100)
    // / 0.5 = 320, less the anchor at (200, 200), leaves (-100, 120).
    child->SetScreenPosition({150, 260});
    EXPECT_NEAR(child->anchoredPosition.x, -100, 1e-4);
    EXPECT_NEAR(child->anchoredPosition.y, 120, 1e-4);
    EXPECT_EQ(child->ScreenPosition(), glm::vec2(150, 260));
    ExpectRect(child->ScreenRect(), {125, 235}, {175, 285});
}

// Match 0 takes the width ratio and match 1 the height ratio; values between blend them as powers,
// not as a plain average. For 2160 x 1920 at 0.5 the ratios are 2 and 1, so the result is the
// square root of 2 rather than 1.5.
TEST_F(LayoutTest, CanvasScaleFactorMatchesWidthOrHeight) {
    struct Case {
        glm::vec2 screen;
        float match;
        float scale;
    };
    const Case cases[] = {
        {{1080, 1920}, 0, 1},          {{540, 960}, 0, 0.5f},       {{540, 960}, 1, 0.5f},
        {{1080, 2340}, 0, 1},          {{1080, 2340}, 1, 1.21875f}, {{1440, 1920}, 0, 4.0f / 3},
        {{1440, 1920}, 1, 1},          {{2160, 1920}, 0.5f, std::sqrt(2.0f)},
        {{720, 1920}, 0.5f, std::sqrt(2.0f / 3)},
        {{1080, 1920}, 3, 1},  // match is clamped to 0..1
        {{0, 1920}, 0, 1},     // a screen without size does not scale
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        EXPECT_NEAR(Canvas::ScaleFactorFor(c.screen, Canvas::kReferenceResolution, c.match), c.scale, 1e-5);
    }
}

TEST_F(LayoutTest, LayoutFollowsTheScreenSize) {
    Canvas* canvas = MakeCanvas();
    RectLayout* full = Element("Full", &canvas->Owner(), {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
    RectLayout* badge = Element("Badge", &canvas->Owner(),
                                {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}, .position = {40, -40}, .size = {200, 100}});
    struct Case {
        glm::ivec2 screen;
        float match;
        glm::vec2 canvasSize;
        glm::vec2 badgeMin, badgeMax;
    };
    const Case cases[] = {
        {{1080, 1920}, 0, {1080, 1920}, {40, 1780}, {240, 1880}},
        {{540, 960}, 0, {1080, 1920}, {20, 890}, {120, 940}},
        // A taller phone matched on width: same scale, more height in reference units.
        {{1080, 2340}, 0, {1080, 2340}, {40, 2200}, {240, 2300}},
        {{1080, 2340}, 1, {1080 / 1.21875f, 1920}, {48.75f, 2169.375f}, {292.5f, 2291.25f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        input.SetScreenSize(c.screen);
        // Screen size and match both feed the scale factor, so both are set before anything is
        // read. At 1080 x 2340 with match 1 the factor is 1.21875, and the badge's top edge is
        // 2340 - 40 * 1.21875 = 2291.25.
        canvas->matchWidthOrHeight = c.match;
        ExpectRect(full->ScreenRect(), {0, 0}, glm::vec2(c.screen));
        EXPECT_NEAR(canvas->Size().x, c.canvasSize.x, 1e-3);
        EXPECT_NEAR(canvas->Size().y, c.canvasSize.y, 1e-3);
        ExpectRect(badge->ScreenRect(), c.badgeMin, c.badgeMax);
    }
}

TEST_F(LayoutTest, NestedCanvasIsARectangleOfTheRootOne) {
    input.SetScreenSize({540, 960});
    Canvas* root = MakeCanvas();
    RectLayout* inner = Element("Inner", &root->Owner(), {.position = {100, 0}, .size = {400, 400}});
    auto* nested = inner->Owner().AddComponent<Canvas>();
    nested->matchWidthOrHeight = 1;  // ignored: only the root canvas scales
    EXPECT_FALSE(nested->IsRootCanvas());
    // The root's factor is 0.5, so the centre is 270 + 50 = 320 across and the 400 units become
    // 200 pixels. The nested canvas adds no factor of its own, here or for the child below.
    ExpectRect(inner->ScreenRect(), {220, 380}, {420, 580});
    RectLayout* child = Element("Child", &inner->Owner(), {.size = {100, 100}});
    ExpectRect(child->ScreenRect(), {295, 455}, {345, 505});

    // Outside any canvas an element is laid out on the screen at scale 1.
    RectLayout* loose = Element("Loose", nullptr, {.size = {100, 100}});
    ExpectRect(loose->ScreenRect(), {220, 430}, {320, 530});
}

}  // namespace
}  // namespace uitest
