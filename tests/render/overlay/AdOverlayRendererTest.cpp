// The ad stand-ins' overlays as the windowed game draws them: nothing when nothing is on
// screen, a full-screen video dims the game under a card of its kind's colour with the close
// button where the input looks for it, and a banner is a strip at its edge.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include "engine/platform/AdOverlayLayout.h"
#include "engine/platform/Platform.h"
#include "engine/render/AdOverlayRenderer.h"
#include "tests/render/text/TextPixelFixture.h"

namespace {

class AdOverlayRendererTest : public rendertest::TextPixelFixture {
protected:
    void SetUp() override {
        TextPixelFixture::SetUp();
        std::string error;
        ASSERT_TRUE(overlay.Initialize(error)) << error;
        engine::Platform::Install(World(), {});
    }
    // The game drawn as plain white, the overlay over it.
    engine::PixelImage Draw() {
        return Render([&] {
            glClearColor(1, 1, 1, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            overlay.Draw(World(), viewport);
        });
    }
    engine::AdScreen& Screen() { return engine::Platform::Service().Screen(); }
    static bool White(glm::u8vec4 p) { return p.r > 240 && p.g > 240 && p.b > 240; }
    static bool Dark(glm::u8vec4 p) { return p.r < 90 && p.g < 90 && p.b < 90; }

    engine::AdOverlayRenderer overlay;
};

TEST_F(AdOverlayRendererTest, NothingOnScreenDrawsNothing) {
    const engine::PixelImage image = Draw();
    EXPECT_EQ(Count(image, 0, 0, kWidth, kHeight, White), kWidth * kHeight);
    EXPECT_EQ(overlay.DrawCallsLastFrame(), 0);
}

TEST_F(AdOverlayRendererTest, AFullScreenVideoDimsTheGameUnderACardAndACloseButton) {
    const struct {
        engine::OverlayKind kind;
        glm::u8vec4 card;  // roughly
    } cases[] = {
        {engine::OverlayKind::RewardedVideo, {242, 158, 46, 255}},
        {engine::OverlayKind::Interstitial, {56, 133, 237, 255}},
        {engine::OverlayKind::AppOpen, {66, 189, 128, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::AdOverlayRenderer::Title(c.kind));
        const uint64_t token = Screen().TryOpen(c.kind, 5);
        ASSERT_NE(token, 0u);
        const engine::PixelImage image = Draw();
        const glm::u8vec4 edge = image.AtFraction(0.5f, 0.9f);  // card's edge region stays clear of text
        const glm::u8vec4 card = image.AtFraction(0.12f, 0.5f);
        EXPECT_TRUE(Dark(image.AtFraction(0.05f, 0.05f)) && Dark(edge)) << "the game under it is dimmed";
        EXPECT_NEAR(card.r, c.card.r, 12);
        EXPECT_NEAR(card.g, c.card.g, 12);
        EXPECT_NEAR(card.b, c.card.b, 12);
        // Light text on the card: its title and countdown.
        EXPECT_GT(Count(image, 40, 340, 500, 560, White), 200);
        // The close button: dark, with a light cross, in the top-right corner.
        const engine::OverlayRect close = engine::AdOverlayLayout::CloseButton({kWidth, kHeight});
        const int x0 = int(close.min.x), x1 = int(close.max.x);
        const int y0 = kHeight - int(close.max.y), y1 = kHeight - int(close.min.y);
        EXPECT_GT(Count(image, x0, y0, x1, y1, White), 10);
        EXPECT_GT(Count(image, x0, y0, x1, y1, Dark), (x1 - x0) * (y1 - y0) / 3);
        Screen().Close(token);
    }
}

TEST_F(AdOverlayRendererTest, ABannerIsAStripAtItsEdge) {
    const engine::AdSize strip =
        engine::AdSize::AnchoredAdaptive(engine::ScreenOrientation::Landscape, engine::AdSize::kFullWidth);
    Screen().ShowBanner({7, engine::AdPosition::Bottom, strip});
    const engine::PixelImage image = Draw();
    const int height = int(engine::AdOverlayLayout::Banner({kWidth, kHeight}, strip, engine::AdPosition::Bottom).max.y);
    EXPECT_EQ(height, 48);
    EXPECT_GT(Count(image, 0, kHeight - height, kWidth, kHeight, Dark), kWidth * height * 3 / 4);
    EXPECT_EQ(Count(image, 0, 0, kWidth, kHeight - height - 1, White), kWidth * (kHeight - height - 1))
        << "the rest of the game is untouched";
}

}  // namespace
