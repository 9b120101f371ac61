#pragma once
// Canvas: the root of an interface drawn over the screen (screen-space overlay). Its rectangle
// is the whole screen, in pixels; its children are laid out in reference units that the scale
// factor turns into pixels.
//
// The scale factor compares the screen with the reference resolution (1080 x 1920, portrait)
// on a logarithmic blend of width and height: matchWidthOrHeight 0 scales by the width ratio,
// 1 by the height ratio, 0.5 by their geometric mean. The default is 0, width: a portrait
// layout is designed across its width, so a taller phone gets extra room at the anchored top
// and bottom rather than a shrunken interface, and nothing ever overflows sideways.
// Canvases draw (and take input) in increasing sortOrder, ties in scene order; a Canvas below
// another canvas is only a rectangle of it (its own settings are ignored).

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas : public Component {
public:
    static constexpr glm::vec2 kReferenceResolution{1080, 1920};

    glm::vec2 referenceResolution = kReferenceResolution;
    float matchWidthOrHeight = 0;
    int sortOrder = 0;

    static void Reflect(TypeBuilder<Canvas>& t);

    // Screen pixels per reference unit for the current screen size.
    float ScaleFactor() const;
    static float ScaleFactorFor(glm::vec2 screen, glm::vec2 reference, float matchWidthOrHeight);
    // The whole screen, with the scale factor for the canvas's children.
    LayoutFrame Frame() const;
    // The canvas's size in reference units (the screen divided by the scale factor).
    glm::vec2 Size() const;
    // True for a canvas with no Canvas above it: the one whose settings count.
    bool IsRootCanvas() const;

protected:
    // A canvas in a running scene needs pointer routing; the event system is added on demand.
    void Awake() override;
};

}  // namespace engine
