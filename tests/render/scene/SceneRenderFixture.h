#pragma once
// A hidden window, a renderer and a small scene built in code: a camera behind and above the
// origin looking down the +z track, and helpers that place shapes and read the drawn frame.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/camera/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "engine/view/ShapeView.h"
#include "tests/render/support/RenderWindow.h"
#include "tests/support/EngineFixture.h"

namespace rendertest {

inline bool Near(glm::u8vec4 pixel, glm::vec3 expected, int tolerance = 24) {
    for (int c = 0; c < 3; ++c)
        if (std::abs(int(pixel[c]) - int(expected[c] * 255.0f)) > tolerance) return false;
    return true;
}
// The strongest channel leads the others clearly: a lit or shaded red is still "red".
inline bool Dominant(glm::u8vec4 pixel, int channel, int margin = 50) {
    for (int c = 0; c < 3; ++c)
        if (c != channel && int(pixel[channel]) - int(pixel[c]) < margin) return false;
    return true;
}

// Pixels that pass a test, with their bounds and centre, in image coordinates (y down).
struct PixelRegion {
    int count = 0;
    glm::ivec2 min{1 << 30};
    glm::ivec2 max{-1};
    glm::vec2 Centre() const { return glm::vec2(min + max) * 0.5f; }
    glm::ivec2 Extent() const { return count ? max - min + 1 : glm::ivec2(0); }
};

template <class F>
PixelRegion FindPixels(const engine::PixelImage& image, F&& matches) {
    PixelRegion region;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (matches(image.At(x, y))) {
                ++region.count;
                region.min = glm::min(region.min, glm::ivec2(x, y));
                region.max = glm::max(region.max, glm::ivec2(x, y));
            }
    return region;
}

class SceneRenderFixture : public enginetest::EngineFixture {
protected:
    static constexpr glm::vec3 kSky{0.2f, 0.3f, 0.45f};
    static constexpr glm::vec3 kGrass{0.3f, 0.65f, 0.3f};

    // Opens the window and the renderer; call first, inside ASSERT_TRUE.
    bool Open(int width = 540, int height = 960) {
        window = OpenTestWindow(width, height);
        if (!window) return false;
        renderer = std::make_unique<engine::Renderer>();
        std::string error;
        if (!renderer->Initialize(error)) {
            ADD_FAILURE() << "renderer: " << error;
            return false;
        }
        return true;
    }

    engine::Camera& MakeCamera(glm::vec3 position, glm::vec3 target) {
        engine::SceneObject* object = Make("Main Camera");
        object->SetTag("MainCamera");
        object->Node().SetPosition(position);
        object->Node().LookAt(target);
        auto* camera = object->AddComponent<engine::Camera>();
        camera->backgroundColor = {kSky.r, kSky.g, kSky.b, 1};
        return *camera;
    }

    engine::ShapeView& MakeShape(const std::string& name, engine::ShapeKind kind, glm::vec3 position, glm::vec3 size,
                                 glm::vec3 color) {
        engine::SceneObject* object = Make(name);
        object->Node().SetPosition(position);
        auto* view = object->AddComponent<engine::ShapeView>();
        engine::ShapePart part;
        part.shape = kind;
        part.size = size;
        part.color = {color.r, color.g, color.b, 1};
        view->parts.push_back(part);
        return *view;
    }

    engine::ShapeView& MakeGround() {
        engine::ShapeView& ground = MakeShape("Ground", engine::ShapeKind::Plane, {0, 0, 20}, {20, 1, 60}, kGrass);
        ground.groundShadow = false;
        return ground;
    }

    // Draws the current state (after the frames already run) and reads the game viewport back.
    engine::PixelImage Draw() {
        renderer->DrawFrame(World(), *window);
        return engine::Screenshot::ReadPixels(window->GameViewport());
    }

    // Image pixel (y down) of a world point, through the main camera.
    glm::ivec2 PixelOf(const engine::Camera& camera, glm::vec3 world, const engine::PixelImage& image) const {
        const glm::vec3 viewport = camera.WorldToViewportPoint(world);
        return {int(viewport.x * float(image.width)), int((1 - viewport.y) * float(image.height))};
    }

    void SaveForLooking(const engine::PixelImage& image, const std::string& name) const {
        // Kept when SQUADRUN_KEEP_SHOTS is set, to look at what a test saw.
        if (const char* folder = std::getenv("SQUADRUN_KEEP_SHOTS")) {
            std::string error;
            engine::Screenshot::WritePng(std::string(folder) + "/" + name + ".png", image, error);
        }
    }

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
};

}  // namespace rendertest
