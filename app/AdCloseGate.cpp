/*
 * Sets itself as the input system's press gate for as long as it lives, and claims every press
 * while an overlay is up, even one beside the close button, which changes nothing.
 */
#include "app/AdCloseGate.h"

#include "engine/core/Engine.h"
#include "engine/platform/AdOverlayLayout.h"
#include "engine/platform/Platform.h"

namespace app {

AdCloseGate::AdCloseGate(engine::Engine& world) : _world(world) { engine::InputSystem::Of(_world).SetPressGate(this); }

AdCloseGate::~AdCloseGate() { engine::InputSystem::Of(_world).RemovePressGate(this); }

bool AdCloseGate::TakesPress(glm::vec2 position) {
    engine::AdScreen& screen = engine::Platform::Service().Screen();
    if (screen.State().overlay == engine::OverlayKind::None) return false;
    const glm::vec2 size(engine::InputSystem::Of(_world).ScreenSize());
    if (engine::AdOverlayLayout::CloseButton(size).Contains(position)) screen.Dismiss();
    return true;
}

}  // namespace app
