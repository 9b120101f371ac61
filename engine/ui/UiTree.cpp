/*
 * Supplies the canvas list and the inherited state that the walks in the header run on. RootState
 * starts a walk from the canvas frame, and ChildState derives each further element from its
 * parent's finished state.
 */
#include "engine/ui/UiTree.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectLayout.h"

namespace engine {

namespace {

void ApplyGroups(const SceneObject& object, UiElementState& state) {
    for (const auto& component : object.Components()) {
        auto* group = dynamic_cast<const OpacityGroup*>(component.get());
        if (!group || !group->IsEnabled()) continue;
        // Nested groups combine: 0.5 inside 0.5 gives 0.25, and a flag once false stays false for
        // everything below.
        state.alpha *= group->Alpha();
        state.interactable = state.interactable && group->interactable;
        state.blocksInput = state.blocksInput && group->blocksInput;
    }
}

}  // namespace

void UiTree::CollectCanvases(const Engine& engine, std::vector<Canvas*>& out) {
    out.clear();
    engine.FindObjectsOfType(out);
    std::erase_if(out, [](const Canvas* canvas) { return !canvas->IsRootCanvas(); });
    // Stable, so canvases with equal sortOrder keep the order they were found in.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
}

SceneObject& UiTree::CanvasObject(Canvas& canvas) { return canvas.Owner(); }

UiElementState UiTree::RootState(const Canvas& canvas) {
    UiElementState state;
    state.frame = canvas.Frame();
    ApplyGroups(canvas.Owner(), state);
    return state;
}

UiElementState UiTree::ChildState(const SceneObject& child, const UiElementState& parent) {
    // Starting from a copy lets a child without a RectLayout keep its parent's frame.
    UiElementState state = parent;
    if (const RectLayout* layout = child.GetComponent<RectLayout>()) state.frame = layout->Place(parent.frame);
    ApplyGroups(child, state);
    return state;
}

}  // namespace engine
