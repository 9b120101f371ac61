#pragma once
// RectLayout: the layout rectangle of an interface element, placed inside its parent's
// rectangle (the nearest ancestor with a RectLayout, or the canvas).
//
// Anchors (0..1 fractions of the parent rectangle) give the anchor box; equal anchors pin a
// point, different ones stretch. The element's size is the anchor box plus `sizeDelta`; its
// pivot (0..1 inside itself) sits at the anchor box's pivot point plus `anchoredPosition`.
// Positions and sizes are in canvas units (reference pixels): the canvas scale factor turns them
// into screen pixels. The element's scale is its scene node's local scale (x and y), applied
// around the pivot and inherited by its children, so node scale tweens zoom interface elements
// too. The node's position and rotation are not used by the interface. An object without a
// RectLayout passes its parent's rectangle and scale through unchanged (its own scale is not
// used). An element outside any canvas is laid out against the whole screen at scale 1.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;

class RectLayout : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0};
    glm::vec2 sizeDelta{100, 100};

    static void Reflect(TypeBuilder<RectLayout>& t);

    glm::vec3 LocalScale() const;
    void SetLocalScale(const glm::vec3& scale);

    // Computed through the parent chain on each call; nothing is cached.
    UiRect ScreenRect() const;
    // The pivot's place on the screen, in pixels: the element's "position".
    glm::vec2 ScreenPosition() const;
    // Moves anchoredPosition so that the pivot lands on `pixels`. Does nothing while a scale
    // on the way down is zero (no position would do), or on a canvas (it covers the screen).
    void SetScreenPosition(glm::vec2 pixels);
    // The rectangle's size in its own units, before its own scale.
    glm::vec2 Size() const;

    // This element's rectangle inside a parent frame.
    LayoutFrame Place(const LayoutFrame& parent) const;
    // The frame of a node's rectangle: its RectLayout placed in its parent's frame, the screen
    // for the topmost canvas, or its parent's frame for a node without a rectangle.
    static LayoutFrame FrameOf(const SceneNode& node);
    // The frame RectLayouts directly below the screen are placed in (no canvas).
    static LayoutFrame ScreenFrame();

private:
    LayoutFrame ParentFrame() const;
    // The topmost canvas on this element's own object, which sets its rectangle to the screen.
    const Canvas* DrivingCanvas() const;
};

}  // namespace engine
