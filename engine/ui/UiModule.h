#pragma once
// RegisterUiTypes: the interface components content may name. The renderer walks the same
// tree (UiTree) to draw them; nothing here draws.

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
