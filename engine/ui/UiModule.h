#pragma once
// engine/ui owns the interface model drawn over the screen: canvases and their scaling to the
// screen, layout rectangles (anchors, pivot, anchored position, size), opacity groups, images
// with fill, text labels, buttons with designer-wired and runtime click listeners, the
// on-screen joystick, pointer routing to the topmost interactable control, and the input focus.
// It holds no drawing code: the renderer walks the same tree (UiTree) to draw it.

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/ActiveToggle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiTree.h"

namespace engine {

// The interface components content may name.
void RegisterUiTypes(TypeRegistry& types);

}  // namespace engine
