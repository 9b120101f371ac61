#pragma once
// The canvas drawn into the hidden window of TextPixelFixture: a root canvas, elements placed by
// their centre and size in canvas units (the canvas scale is 0.5, so 400 x 200 units are
// 200 x 100 pixels), and where an element so placed lands in the image.

#include <memory>
#include <string>

#include "engine/render/CanvasRenderer.h"
#include "engine/ui/UiModule.h"
#include "tests/render/text/TextPixelFixture.h"

namespace rendertest {

// A pixel rectangle in image coordinates (top-down).
struct Box {
    int x0, y0, x1, y1;
};

class CanvasFixture : public TextPixelFixture {
protected:
    void SetUp() override {
        TextPixelFixture::SetUp();
        if (HasFatalFailure()) return;
        canvasRenderer = std::make_unique<engine::CanvasRenderer>(text);
        std::string error;
        ASSERT_TRUE(canvasRenderer->Initialize(error)) << error;
        canvas = Make("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }

    // An element of `size` canvas units whose centre is `position` units from the screen's.
    engine::SceneObject* Element(const std::string& name, glm::vec2 position, glm::vec2 size, engine::SceneObject* parent = nullptr) {
        engine::SceneObject* object = Make(name, parent ? parent : canvas);
        auto* layout = object->AddComponent<engine::RectLayout>();
        layout->anchoredPosition = position;
        layout->sizeDelta = size;
        return object;
    }
    engine::Image* MakeImage(const std::string& name, glm::vec2 position, glm::vec2 size, engine::Color color, engine::SceneObject* parent = nullptr) {
        auto* image = Element(name, position, size, parent)->AddComponent<engine::Image>();
        image->color = color;
        return image;
    }
    // The element's pixels in the image, for an element placed as above.
    static Box PixelsOf(glm::vec2 position, glm::vec2 size) {
        const glm::vec2 centre = glm::vec2(kWidth, kHeight) * 0.5f + glm::vec2(position.x, -position.y) * 0.5f;
        const glm::vec2 half = size * 0.25f;
        return {int(centre.x - half.x), int(centre.y - half.y), int(centre.x + half.x), int(centre.y + half.y)};
    }
    engine::PixelImage Draw() {
        return Render([&] { canvasRenderer->Draw(World(), viewport); });
    }
    static bool Red(glm::u8vec4 p) { return p.r > 200 && p.g < 60 && p.b < 60; }
    static bool White(glm::u8vec4 p) { return p.r > 100 && p.g > 100 && p.b > 100; }
    static int Area(const Box& b) { return (b.x1 - b.x0) * (b.y1 - b.y0); }

    std::unique_ptr<engine::CanvasRenderer> canvasRenderer;
    engine::SceneObject* canvas = nullptr;
};

}  // namespace rendertest
