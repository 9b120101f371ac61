// World text drawn into a hidden window through a real camera: where it lands, that it faces
// the camera, and how it meets the scene's depth.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <epoxy/gl.h>

#include "engine/camera/Camera.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/WorldTextRenderer.h"
#include "engine/view/WorldText.h"
#include "tests/render/text/TextPixelFixture.h"

namespace {

using engine::PixelImage;

// Each test starts with one camera and one green label on the object "Leader". The tests pass
// label->offset to OnImage as if it were a world point, which holds only while that object stays
// unrotated and unscaled at the world origin.
class WorldTextRendererTest : public rendertest::TextPixelFixture {
protected:
    void SetUp() override {
        TextPixelFixture::SetUp();
        // An ASSERT in the base SetUp leaves only that function. Without this check the code below
        // would go on with no window and a text renderer that was not initialized.
        if (HasFatalFailure()) return;
        worldText = std::make_unique<engine::WorldTextRenderer>(text);
        std::string error;
        ASSERT_TRUE(worldText->Initialize(error)) << error;
        camera = Make("Camera")->AddComponent<engine::Camera>();
        PlaceCamera({0, 3, -10});
        label = Make("Leader")->AddComponent<engine::WorldText>();
        label->text = "128";
        label->size = 1;
        label->color = {0, 1, 0, 1};
        label->offset = {0, 2, 0};
    }
    void PlaceCamera(glm::vec3 position) {
        // The position goes first because LookAt turns the node from where it stands. The target
        // (0, 1, 0) is midway between the object's origin and the label's anchor at height 2.
        camera->Node().SetPosition(position);
        camera->Node().LookAt({0, 1, 0});
    }
    // The matrices are read when the callback runs, so a camera or label changed between two draws
    // takes effect in the next one. A clearDepth of 0 fills the depth buffer with the nearest
    // value instead of the farthest.
    PixelImage Draw(float clearDepth = 1) {
        return Render([&] { worldText->Draw(World(), camera->ViewMatrix(), camera->ProjectionMatrix(), viewport); },
                      clearDepth);
    }
    // Image coordinates (top-down) of a world point.
    glm::vec2 OnImage(glm::vec3 world) const {
        // Screen y grows upwards while image rows grow downwards, so y is flipped: a screen y of
        // 700 becomes row 960 - 700 = 260.
        const glm::vec3 screen = camera->WorldToScreenPoint(world);
        return {screen.x, float(kHeight) - screen.y};
    }
    // The label's (0, 1, 0) over black gives pure green. Softened edge pixels still count down to
    // a green of 101, and the limits on red and blue keep white or grey out.
    static bool Green(glm::u8vec4 p) { return p.g > 100 && p.r < 60 && p.b < 60; }
    // The centre of the green pixels' bounding box, and their count.
    static glm::vec3 Ink(const PixelImage& image) {
        // The box starts inverted, so the first green pixel sets both corners.
        glm::vec2 low(1e9f), high(-1e9f);
        int n = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (Green(image.At(x, y))) {
                    low = glm::min(low, glm::vec2(x, y));
                    high = glm::max(high, glm::vec2(x, y));
                    ++n;
                }
        // The centre is that of the box, not the mean of the pixels, so a digit with more ink does
        // not pull it sideways. With no green pixel the result is all zeros, and the tests read z
        // == 0 as "nothing drawn".
        return n ? glm::vec3((low + high) * 0.5f, float(n)) : glm::vec3(0);
    }

    // As a member of the derived class this is destroyed before the base fixture's text and
    // window, so the renderer it was built on outlives it.
    std::unique_ptr<engine::WorldTextRenderer> worldText;
    engine::Camera* camera = nullptr;
    engine::WorldText* label = nullptr;
};

TEST_F(WorldTextRendererTest, StandsCentredAtItsAnchorAboveTheObject) {
    const glm::vec3 ink = Ink(Draw());
    // This must stop the test: without ink the centre is (0, 0), and the position checks below
    // would compare against a meaningless point.
    ASSERT_GT(ink.z, 100) << "no text drawn";
    const glm::vec2 anchor = OnImage(label->offset);
    const glm::vec2 object = OnImage({0, 0, 0});
    EXPECT_NEAR(ink.x, anchor.x, 4);
    EXPECT_NEAR(ink.y, anchor.y, 8);
    EXPECT_LT(ink.y, object.y - 40);  // well above the object on screen
    EXPECT_EQ(worldText->DrawCallsLastFrame(), 1);

    // One line is `size` world units tall: the ink's height is most of the projected unit.
    const PixelImage image = Draw();
    // Inverted start values again, so the first green row sets both ends.
    int top = image.height, bottom = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (Green(image.At(x, y))) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // Projects the points half a unit below and above the anchor, at heights 1.5 and 2.5. The
    // lower point has the larger row, so the difference is positive. If it were 80 rows, the ink
    // would have to be more than 40 and less than 84 rows high.
    const float unit = OnImage(label->offset - glm::vec3(0, 0.5f, 0)).y - OnImage(label->offset + glm::vec3(0, 0.5f, 0)).y;
    EXPECT_GT(float(bottom - top), unit * 0.5f);
    EXPECT_LT(float(bottom - top), unit * 1.05f);
}

// Far labels fade like the fog: whole up to fadeStart, eased between, not drawn from fadeEnd on.
// The label grows with its distance, so only the fade changes what reaches the screen.
TEST_F(WorldTextRendererTest, FarLabelsFadeOutWithTheirDistanceFromTheCamera) {
    label->fadeStart = 20;
    label->fadeEnd = 40;
    const auto brightestGreenAt = [&](float distance) {
        label->size = distance * 0.1f;
        PlaceCamera(label->offset - glm::vec3(0, 0, distance));
        const PixelImage image = Draw();
        int brightest = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) brightest = std::max(brightest, int(image.At(x, y).g));
        return brightest;
    };
    EXPECT_GT(brightestGreenAt(15), 240) << "near: whole";
    const int between = brightestGreenAt(30);
    EXPECT_GT(between, 60);
    EXPECT_LT(between, 200) << "half way through the fade";
    EXPECT_LT(brightestGreenAt(38), between);
    EXPECT_EQ(brightestGreenAt(41), 0) << "beyond the fade: nothing";
    EXPECT_EQ(worldText->DrawCallsLastFrame(), 0);

    label->fadeEnd = 0;
    EXPECT_GT(brightestGreenAt(100), 240) << "a label with no fade distance never fades";
}

struct FadeCase {
    float start, end, distance, alpha;
};

TEST_F(WorldTextRendererTest, DistanceAlphaIsWholeInsideFadedBetweenAndNothingBeyond) {
    const FadeCase cases[] = {
        {20, 40, 0, 1}, {20, 40, 20, 1}, {20, 40, 30, 0.5f}, {20, 40, 40, 0}, {20, 40, 1000, 0},
        {20, 40, 25, 0.84375f},  // eased: a quarter into the fade keeps more than three quarters
        {40, 40, 39, 1},  {40, 40, 40, 0},  // no span: a cut at the end
        {20, 0, 1e6f, 1},  // no end: never faded
    };
    for (const FadeCase& c : cases) {
        label->fadeStart = c.start;
        label->fadeEnd = c.end;
        EXPECT_NEAR(label->DistanceAlpha(c.distance), c.alpha, 1e-5f) << c.start << ".." << c.end << " at " << c.distance;
    }
}

TEST_F(WorldTextRendererTest, FacesTheCameraFromAnySide) {
    const float front = Ink(Draw()).z;
    // From here the anchor is as far away as from (0, 3, -10), the root of 101 in both cases, so
    // text that turns with the camera covers about the same number of pixels. Text fixed in the
    // world would now be seen edge-on and nearly vanish.
    PlaceCamera({-10, 3, 0});
    const glm::vec3 side = Ink(Draw());
    EXPECT_NEAR(side.z / front, 1.0f, 0.15f);
    EXPECT_NEAR(side.x, OnImage(label->offset).x, 4);

    // Behind the camera nothing is drawn.
    label->offset = {0, 2, -20};
    // The camera stands at z = -10 and the next line turns it towards +z, so the label at z = -20
    // is 10 units behind it. Such a point has a negative w, and code that divides by it without a
    // check would mirror the text back onto the screen.
    PlaceCamera({0, 3, -10});
    camera->Node().LookAt({0, 3, 10});
    EXPECT_EQ(Ink(Draw()).z, 0);
}

TEST_F(WorldTextRendererTest, DepthTestedTextHidesBehindTheSceneAndOnTopTextDoesNot) {
    auto* onTop = Make("Gate")->AddComponent<engine::WorldText>();
    onTop->text = "+5";
    onTop->size = 1;
    onTop->color = {0, 1, 0, 1};
    onTop->offset = {0, -1, 0};
    onTop->onTop = true;
    const glm::vec2 lower = OnImage(onTop->offset);
    const glm::vec2 upper = OnImage(label->offset);
    // Counts in a box of 120 x 50 pixels round an anchor, so each label is judged by itself
    // although both are green. Count clips the box to the image.
    const auto inkNear = [&](const PixelImage& image, glm::vec2 at) {
        return Count(image, int(at.x) - 60, int(at.y) - 25, int(at.x) + 60, int(at.y) + 25, Green);
    };

    // An empty depth buffer: both show.
    PixelImage image = Draw(1);
    EXPECT_GT(inkNear(image, upper), 50);
    EXPECT_GT(inkNear(image, lower), 50);
    EXPECT_EQ(worldText->DrawCallsLastFrame(), 2);  // one per depth mode

    // The scene nearer than everything (depth cleared to the near plane): only onTop shows.
    image = Draw(0);
    // Zero is exact here because a depth-tested fragment cannot be nearer than 0. The lower
    // label's ink shows that the draw itself took place.
    EXPECT_EQ(inkNear(image, upper), 0);
    EXPECT_GT(inkNear(image, lower), 50);
}

TEST_F(WorldTextRendererTest, OnTopTextCoversDepthTestedTextWhateverTheirOrderInTheScene) {
    // The label on top comes first in the scene; a red one of the same text stands at its place.
    label->onTop = true;
    auto* under = Make("Under")->AddComponent<engine::WorldText>();
    under->text = label->text;
    under->size = label->size;
    under->offset = label->offset;
    under->color = {1, 0, 0, 1};
    const PixelImage image = Draw();
    const int green = Count(image, 0, 0, image.width, image.height, Green);
    const int red = Count(image, 0, 0, image.width, image.height, [](glm::u8vec4 p) { return p.r > 100 && p.g < 60; });
    EXPECT_GT(green, 100);
    EXPECT_LT(red, green / 10);
}

TEST_F(WorldTextRendererTest, WhiteTextOverALightGroundHasADarkRim) {
    label->text = "+88";
    label->color = {1, 1, 1, 1};
    const auto overSand = [&] {
        // The sand is cleared inside the callback because Render first clears to black. Only the
        // colour is cleared again, so the depth of 1 that Render set remains.
        return Render([&] {
            glClearColor(0.87f, 0.8f, 0.65f, 1);  // the track's sand
            glClear(GL_COLOR_BUFFER_BIT);
            worldText->Draw(World(), camera->ViewMatrix(), camera->ProjectionMatrix(), viewport);
        });
    };
    // The sand comes to about (222, 204, 166), which is neither above 235 nor below 90, so the
    // ground counts as neither letter nor rim.
    const auto white = [](glm::u8vec4 p) { return p.r > 235 && p.g > 235 && p.b > 235; };
    const auto dark = [](glm::u8vec4 p) { return p.r < 90 && p.g < 90 && p.b < 90; };
    struct Box {
        glm::ivec2 low{1 << 30}, high{-1};
        int count = 0;
    };
    const auto boxOf = [](const PixelImage& image, const std::function<bool(glm::u8vec4)>& match) {
        Box box;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (match(image.At(x, y))) {
                    box.low = glm::min(box.low, glm::ivec2(x, y));
                    box.high = glm::max(box.high, glm::ivec2(x, y));
                    ++box.count;
                }
        return box;
    };

    const PixelImage image = overSand();
    const Box letters = boxOf(image, white);
    const Box rim = boxOf(image, dark);
    ASSERT_GT(letters.count, 100) << "the letters are drawn";
    EXPECT_GT(rim.count, letters.count / 3) << "a rim of real width, not a stray pixel";
    // the rim wraps the letters on every side
    EXPECT_LT(rim.low.x, letters.low.x);
    EXPECT_LT(rim.low.y, letters.low.y);
    EXPECT_GT(rim.high.x, letters.high.x);
    EXPECT_GT(rim.high.y, letters.high.y);
    // every white pixel at the letters' left edge has dark just outside it
    int edges = 0, rimmed = 0;
    for (int y = letters.low.y; y <= letters.high.y; ++y)
        for (int x = letters.low.x; x <= letters.high.x; ++x)
            if (white(image.At(x, y)) && !white(image.At(x - 1, y))) {
                ++edges;
                bool found = false;
                for (int step = 1; step <= 6 && !found; ++step) found = dark(image.At(x - step, y));
                rimmed += found;
            }
    ASSERT_GT(edges, 10);
    // A tenth of the edges may lack a rim: with 50 edges, at least 46 need one.
    EXPECT_GT(rimmed, edges * 9 / 10);

    label->outlineWidth = 0;
    // Without an outline the edge pixels are mixtures of white and sand, none darker than the sand
    // itself, so the dark count can be exactly zero.
    EXPECT_EQ(boxOf(overSand(), dark).count, 0) << "a label may ask for no rim";
}

}  // namespace
