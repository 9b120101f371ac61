#pragma once
// A hidden 540 x 960 window (half the reference resolution, so canvas units are half pixels),
// a fresh engine whose screen is that window, the font, and helpers that count the pixels of
// a colour in a region of what was drawn.

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include <epoxy/gl.h>

#include "engine/camera/CameraSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Window.h"
#include "tests/render/support/RenderWindow.h"
#include "tests/support/EngineFixture.h"

namespace rendertest {

class TextPixelFixture : public enginetest::EngineFixture {
protected:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    void SetUp() override {
        window = OpenTestWindow(kWidth, kHeight);
        ASSERT_NE(window, nullptr);
        viewport = window->GameViewport();
        ASSERT_EQ(viewport.width, kWidth);
        engine::InputSystem::Of(World()).SetScreenSize({kWidth, kHeight});
        engine::CameraSystem::Of(World()).SetScreenSize({kWidth, kHeight});
        std::string error;
        ASSERT_TRUE(text.Initialize(error)) << error;
    }

    // Clears colour (black) and depth, runs `draw`, and reads the game viewport back.
    engine::PixelImage Render(const std::function<void()>& draw, float clearDepth = 1) {
        glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClearDepth(clearDepth);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        draw();
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        engine::PixelImage image = engine::Screenshot::ReadPixels(viewport);
        // SQUADRUN_TEST_SHOTS=dir keeps the pictures for a look.
        if (const char* dir = std::getenv("SQUADRUN_TEST_SHOTS")) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            std::string error;
            engine::Screenshot::WritePng(std::string(dir) + "/" + info->name() + ".png", image, error);
        }
        return image;
    }

    // Pixels in [x0, x1) x [y0, y1) (image coordinates, top-down) that `match` accepts.
    static int Count(const engine::PixelImage& image, int x0, int y0, int x1, int y1,
                     const std::function<bool(glm::u8vec4)>& match) {
        int count = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, image.height); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, image.width); ++x) count += match(image.At(x, y));
        return count;
    }
    static bool Lit(glm::u8vec4 p) { return p.r > 60 || p.g > 60 || p.b > 60; }

    std::unique_ptr<engine::Window> window;
    engine::Viewport viewport;
    engine::TextRenderer text;
};

}  // namespace rendertest
