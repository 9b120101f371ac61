/*
 * Turns the current screen size into a scale factor and a root layout frame. ScaleFactorFor does
 * the arithmetic for both ScaleFactor and Frame, and the screen size is read on each call, so a
 * resize needs no notification.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiEventSystem.h"

namespace engine {

float Canvas::ScaleFactorFor(glm::vec2 screen, glm::vec2 reference, float matchWidthOrHeight) {
    // An empty screen or reference has no usable ratio; 1 keeps the divisions and logarithms below
    // finite.
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending the logarithms keeps 2x wider and 2x narrower screens symmetric around 1.
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    // A 1080 x 2400 screen against 1080 x 1920 has ratios 1 and 1.25: match 0 gives 1, match 1
    // gives 1.25, and 0.5 gives about 1.118.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

float Canvas::ScaleFactor() const {
    const glm::ivec2 screen = InputSystem::Of(Engine::Current()).ScreenSize();
    return ScaleFactorFor(glm::vec2(screen), referenceResolution, matchWidthOrHeight);
}

LayoutFrame Canvas::Frame() const {
    const glm::ivec2 screen = InputSystem::Of(Engine::Current()).ScreenSize();
    const float scale = ScaleFactorFor(glm::vec2(screen), referenceResolution, matchWidthOrHeight);
    return {{{0, 0}, glm::vec2(screen)}, glm::vec2(scale)};
}

glm::vec2 Canvas::Size() const {
    const LayoutFrame frame = Frame();
    // At 1440 x 2560 with scale 4/3 this gives 1080 x 1920 units.
    return frame.rect.Size() / frame.unitScale;
}

bool Canvas::IsRootCanvas() const {
    for (const SceneNode* node = Node().Parent(); node; node = node->Parent())
        if (node->Owner().GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::Awake() { UiEventSystem::Of(Engine::Current()); }

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    t.Field("referenceResolution", &Canvas::referenceResolution).Range(1, 16384)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight).Range(0, 1)
        .Field("sortOrder", &Canvas::sortOrder);
}

}  // namespace engine

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<engine::Canvas>;
