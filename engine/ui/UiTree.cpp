/*
 * Supplies the steps of a walk down the interface: the root canvases in ascending sortOrder, then
 * each element's state derived from its parent's. RootState starts the chain and ChildState
 * extends it by one level, so no element has to climb its ancestors again. The outcome has to
 * match what OpacityGroup and RectLayout work out by climbing, so their rules must change
 * together.
 */
#include "engine/ui/UiTree.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectLayout.h"

namespace engine {

namespace {

void ApplyGroups(const SceneObject& object, UiElementState& state) {
    for (const auto& component : object.Components()) {
        auto* group = dynamic_cast<const OpacityGroup*>(component.get());
        if (!group || !group->IsEnabled()) continue;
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
    // An insertion sort: stable, and unlike std::stable_sort it takes no scratch buffer, so a
    // frame's walk allocates nothing. There are only ever a few canvases.
    for (size_t i = 1; i < out.size(); ++i) {
        Canvas* canvas = out[i];
        size_t j = i;
        // The strict comparison keeps canvases of equal sortOrder in the order they were found.
        for (; j > 0 && out[j - 1]->sortOrder > canvas->sortOrder; --j) out[j] = out[j - 1];
        out[j] = canvas;
    }
}

SceneObject& UiTree::CanvasObject(Canvas& canvas) { return canvas.Owner(); }

UiElementState UiTree::RootState(const Canvas& canvas) {
    UiElementState state;
    state.frame = canvas.Frame();
    ApplyGroups(canvas.Owner(), state);
    return state;
}

UiElementState UiTree::ChildState(const SceneObject& child, const UiElementState& parent) {
    UiElementState state = parent;
    // A child without a RectLayout keeps the copied frame, unitScale included.
    if (const RectLayout* layout = child.GetComponent<RectLayout>()) state.frame = layout->Place(parent.frame);
    ApplyGroups(child, state);
    return state;
}

}  // namespace engine
