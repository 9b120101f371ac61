/*
 * Computes interface rectangles on demand: a node's frame is found by recursing to its topmost
 * ancestor, then placing one rectangle inside the other on the way back. Place holds the anchor,
 * pivot and scale arithmetic. ScreenPosition and Size repeat parts of it and SetScreenPosition
 * inverts it, so a change to the formula has to reach all four.
 */
#include "engine/ui/RectLayout.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneNode.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// The frame of `node`'s rectangle, and whether a canvas above (or at) it already set the frame.
struct Resolved {
    LayoutFrame frame;
    bool inCanvas = false;
};

Resolved Resolve(const SceneNode& node) {
    // The parent is resolved before the node itself, so the topmost canvas is the one that sets
    // the frame and the recursion is as deep as the node's place in the tree.
    const Resolved parent = node.Parent() ? Resolve(*node.Parent()) : Resolved{RectLayout::ScreenFrame(), false};
    const SceneObject& object = node.Owner();
    // Once a canvas has set the frame, a nested one is no longer special: its object is placed by
    // its RectLayout like any other, or passes the parent's frame on.
    if (!parent.inCanvas)
        if (const Canvas* canvas = object.GetComponent<Canvas>()) return {canvas->Frame(), true};
    if (const RectLayout* layout = object.GetComponent<RectLayout>()) return {layout->Place(parent.frame), parent.inCanvas};
    return parent;
}

}  // namespace

glm::vec3 RectLayout::LocalScale() const { return Node().LocalScale(); }

void RectLayout::SetLocalScale(const glm::vec3& scale) { Node().SetLocalScale(scale); }

LayoutFrame RectLayout::ScreenFrame() {
    const glm::ivec2 screen = InputSystem::Of(Engine::Current()).ScreenSize();
    return {{{0, 0}, glm::vec2(screen)}, glm::vec2(1)};
}

// Example: a parent from (0, 0) to (1000, 500) with unitScale 2, all anchors and the pivot at 0.5,
// sizeDelta (100, 100), anchoredPosition (10, 0) and an own scale of 0.5. The anchor point is
// (500, 250), the unscaled size 200 by 200 and the pivot point (520, 250). The scaled size is 100
// by 100, so the rectangle runs from (470, 200) to (570, 300), and children get unitScale 1.
LayoutFrame RectLayout::Place(const LayoutFrame& parent) const {
    const glm::vec2 parentSize = parent.rect.Size();
    const glm::vec2 anchorLow = parent.rect.min + anchorMin * parentSize;
    const glm::vec2 anchorHigh = parent.rect.min + anchorMax * parentSize;
    const glm::vec2 unscaledSize = (anchorHigh - anchorLow) + sizeDelta * parent.unitScale;
    const glm::vec2 pivotPoint = anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition * parent.unitScale;

    const glm::vec2 ownScale{Node().LocalScale()};
    const glm::vec2 size = unscaledSize * ownScale;
    // Measured back from the pivot point with the scaled size, so changing the scale leaves the
    // pivot where it is.
    const glm::vec2 corner = pivotPoint - pivot * size;
    // A negative scale mirrors the rectangle; it still covers the same pixels.
    LayoutFrame frame;
    frame.rect.min = glm::min(corner, corner + size);
    frame.rect.max = glm::max(corner, corner + size);
    frame.unitScale = parent.unitScale * ownScale;
    return frame;
}

LayoutFrame RectLayout::FrameOf(const SceneNode& node) { return Resolve(node).frame; }

LayoutFrame RectLayout::ParentFrame() const {
    const SceneNode* parent = Node().Parent();
    return parent ? FrameOf(*parent) : ScreenFrame();
}

UiRect RectLayout::ScreenRect() const { return FrameOf(Node()).rect; }

// Null for a nested canvas too, which leaves its rectangle to the anchors.
const Canvas* RectLayout::DrivingCanvas() const {
    const Canvas* canvas = Owner().GetComponent<Canvas>();
    return canvas && canvas->IsRootCanvas() ? canvas : nullptr;
}

glm::vec2 RectLayout::ScreenPosition() const {
    if (const Canvas* canvas = DrivingCanvas()) {
        const UiRect screen = canvas->Frame().rect;
        return screen.min + pivot * screen.Size();
    }
    const LayoutFrame parent = ParentFrame();
    const glm::vec2 parentSize = parent.rect.Size();
    const glm::vec2 anchorLow = parent.rect.min + anchorMin * parentSize;
    const glm::vec2 anchorHigh = parent.rect.min + anchorMax * parentSize;
    // The same point as pivotPoint in Place. The element's own scale plays no part, since scaling
    // happens around this point.
    return anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition * parent.unitScale;
}

void RectLayout::SetScreenPosition(glm::vec2 pixels) {
    if (DrivingCanvas()) return;
    const LayoutFrame parent = ParentFrame();
    if (parent.unitScale.x == 0 || parent.unitScale.y == 0) return;
    const glm::vec2 parentSize = parent.rect.Size();
    const glm::vec2 anchorLow = parent.rect.min + anchorMin * parentSize;
    const glm::vec2 anchorHigh = parent.rect.min + anchorMax * parentSize;
    // Solves ScreenPosition's formula for anchoredPosition: with the anchor point at 500, a target
    // of 520 pixels and a unitScale of 2, the result is 10. The division is why a zero scale
    // returns early.
    anchoredPosition = (pixels - (anchorLow + (anchorHigh - anchorLow) * pivot)) / parent.unitScale;
}

glm::vec2 RectLayout::Size() const {
    if (const Canvas* canvas = DrivingCanvas()) return canvas->Size();
    const LayoutFrame parent = ParentFrame();
    // With a zero scale, pixels cannot be turned back into units, so the stretched part is dropped
    // and sizeDelta alone is reported.
    if (parent.unitScale.x == 0 || parent.unitScale.y == 0) return sizeDelta;
    const glm::vec2 parentSize = parent.rect.Size();
    // Example: anchors 0 to 1 in a parent 1000 pixels wide at unitScale 2 give 500 units; a
    // sizeDelta of -20 makes it 480.
    return (anchorMax - anchorMin) * parentSize / parent.unitScale + sizeDelta;
}

void RectLayout::Reflect(TypeBuilder<RectLayout>& t) {
    t.Field("anchorMin", &RectLayout::anchorMin).Range(-10, 10)
        .Field("anchorMax", &RectLayout::anchorMax).Range(-10, 10)
        .Field("pivot", &RectLayout::pivot).Range(-10, 10)
        .Field("anchoredPosition", &RectLayout::anchoredPosition).Range(-1e5, 1e5)
        .Field("sizeDelta", &RectLayout::sizeDelta).Range(-1e5, 1e5);
}

}  // namespace engine

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<engine::RectLayout>;
