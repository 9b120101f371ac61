#pragma once
// RegisterViewTypes: ShapeView and WorldText, nameable in content. Neither holds drawing
// code; the renderer draws them in windowed runs.

#include "engine/view/ShapeView.h"
#include "engine/view/WorldText.h"

namespace engine {

class TypeRegistry;

void RegisterViewTypes(TypeRegistry& types);

}  // namespace engine
