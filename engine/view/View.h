#pragma once
// engine/view owns what a scene object looks like, as data the headless game can carry and the
// renderer (engine/render, windowed runs only) draws: ShapeView, a list of simple shapes in
// colour posed by the object's Animator, and WorldText, a camera-facing label in the world.
// Neither holds drawing code; a headless run reads and copies them like any other component.

#include "engine/view/ShapeView.h"
#include "engine/view/WorldText.h"

namespace engine {

class TypeRegistry;

void RegisterViewTypes(TypeRegistry& types);

}  // namespace engine
