#pragma once
// A hidden window with its GL context for pixel tests. These tests run on SDL's offscreen
// driver (CTest sets SDL_VIDEODRIVER=offscreen); a context that cannot be made fails the test
// with SDL's message, it is never skipped.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/Window.h"

namespace rendertest {

inline std::unique_ptr<engine::Window> OpenTestWindow(int width = 540, int height = 960) {
    engine::WindowOptions options;
    options.width = width;
    options.height = height;
    options.hidden = true;
    options.vsync = false;
    options.title = "squadrun test";
    std::string error;
    std::unique_ptr<engine::Window> window = engine::Window::Open(options, error);
    EXPECT_NE(window, nullptr) << "no GL context for the pixel test: " << error;
    return window;
}

}  // namespace rendertest
