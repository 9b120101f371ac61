#pragma once
// UiTree: walks of the interface for drawing and for pointer routing. The interface draws each
// root canvas (back to front, see Canvas) depth first: an element before its children,
// siblings in order, so what comes later in the hierarchy is on top. Inactive objects and their
// subtrees are skipped. The walks compute layout and opacity top-down, once per element.
// A visitor must not change the hierarchy it is walking.

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;
class Engine;

// What an element inherits from the canvas and the elements above it, and its own rectangle.
struct UiElementState {
    LayoutFrame frame;
    float alpha = 1;            // product of the opacity groups, this element's included
    bool interactable = true;
    bool blocksInput = true;
};

class UiTree {
public:
    // Active, enabled root canvases of the loaded scenes, back to front.
    static void CollectCanvases(const Engine& engine, std::vector<Canvas*>& out);

    // visit(SceneObject&, const UiElementState&) in drawing order.
    template <class F>
    static void ForEachInDrawOrder(Canvas& canvas, F&& visit) {
        SceneObject& root = CanvasObject(canvas);
        if (!root.ActiveInHierarchy()) return;
        DrawOrder(root, RootState(canvas), visit);
    }
    // visit(SceneObject&, const UiElementState&) -> bool, topmost first; stops at true.
    template <class F>
    static bool ForEachTopmostFirst(Canvas& canvas, F&& visit) {
        SceneObject& root = CanvasObject(canvas);
        if (!root.ActiveInHierarchy()) return false;
        return TopmostFirst(root, RootState(canvas), visit);
    }

    // The state of one child element under its parent's state.
    static UiElementState ChildState(const SceneObject& child, const UiElementState& parent);

private:
    static SceneObject& CanvasObject(Canvas& canvas);
    static UiElementState RootState(const Canvas& canvas);

    template <class F>
    static void DrawOrder(SceneObject& object, const UiElementState& state, F& visit) {
        visit(object, state);
        for (const SceneNode* child : object.Node().Children()) {
            SceneObject& next = child->Owner();
            if (next.ActiveSelf()) DrawOrder(next, ChildState(next, state), visit);
        }
    }
    template <class F>
    static bool TopmostFirst(SceneObject& object, const UiElementState& state, F& visit) {
        const auto& children = object.Node().Children();
        for (size_t i = children.size(); i-- > 0;) {
            SceneObject& next = children[i]->Owner();
            if (next.ActiveSelf() && TopmostFirst(next, ChildState(next, state), visit)) return true;
        }
        return visit(object, state);
    }
};

}  // namespace engine
