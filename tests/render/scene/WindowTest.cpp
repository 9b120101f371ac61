// The window's portrait game area and reading back what was drawn.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <filesystem>

#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "tests/render/support/RenderWindow.h"

namespace {

using engine::Viewport;
using engine::Window;

TEST(WindowTest, GameViewportIsTheLargestCentredPortraitRectangle) {
    struct Case {
        glm::ivec2 drawable;
        Viewport expected;
    };
    const Case cases[] = {
        {{540, 960}, {0, 0, 540, 960}},        // exactly 9:16
        {{1080, 1920}, {0, 0, 1080, 1920}},    // high-DPI double
        {{1920, 1080}, {656, 0, 607, 1080}},   // landscape: bars left and right
        {{540, 1200}, {0, 120, 540, 960}},     // taller: bars above and below
        {{541, 960}, {0, 0, 540, 960}},        // a pixel too wide rounds into the left bar
        {{0, 960}, {0, 0, 0, 0}},              // minimised
    };
    for (const Case& c : cases) {
        const Viewport area = Window::FitPortrait(c.drawable);
        EXPECT_EQ(area.x, c.expected.x) << c.drawable.x << "x" << c.drawable.y;
        EXPECT_EQ(area.y, c.expected.y) << c.drawable.x << "x" << c.drawable.y;
        EXPECT_EQ(area.width, c.expected.width) << c.drawable.x << "x" << c.drawable.y;
        EXPECT_EQ(area.height, c.expected.height) << c.drawable.x << "x" << c.drawable.y;
    }
}

TEST(WindowTest, OpensAGl33ContextAndReadsBackTopRowFirst) {
    auto window = rendertest::OpenTestWindow(400, 400);
    ASSERT_NE(window, nullptr);
    EXPECT_GE(epoxy_gl_version(), 33);
    EXPECT_EQ(window->DrawableSize(), glm::ivec2(400, 400));
    const Viewport game = window->GameViewport();
    EXPECT_EQ(game.height, 400);
    EXPECT_EQ(game.width, 225);

    // Red over the upper half of the drawable, green below: the image's first row is red.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 200, 400, 200);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    const engine::PixelImage image = engine::Screenshot::ReadPixels(game);
    ASSERT_EQ(image.width, 225);
    ASSERT_EQ(image.height, 400);
    EXPECT_EQ(image.At(10, 10), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(image.At(10, 390), glm::u8vec4(0, 255, 0, 255));

    const auto path = std::filesystem::temp_directory_path() / ("squadrun-window-" + std::to_string(::getpid()) + ".png");
    std::string error;
    ASSERT_TRUE(engine::WritePng(path.string(), game, error)) << error;
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    std::filesystem::remove(path);
    EXPECT_FALSE(engine::WritePng("/nonexistent/folder/shot.png", game, error));
    EXPECT_NE(error.find("/nonexistent/folder/shot.png"), std::string::npos) << error;
}

TEST(WindowTest, WindowPointsMapIntoTheLetterboxedGameScreen) {
    auto window = rendertest::OpenTestWindow(540, 1200);  // 120-pixel bars above and below
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->WindowSize(), window->DrawableSize());
    // the top-left corner of the game area, in window units, is the game screen's (0, 960)
    EXPECT_EQ(window->ToGameScreen({0, 120}), glm::vec2(0, 960));
    EXPECT_EQ(window->ToGameScreen({270, 1080}), glm::vec2(270, 0));
}

}  // namespace
