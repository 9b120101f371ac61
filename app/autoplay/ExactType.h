#pragma once
// Whether a component is exactly of class T: a pointer compare of type records, cheaper than a
// cast on every component of every object the player looks over each frame.

#include "engine/core/Component.h"
#include "engine/reflect/Reflect.h"

namespace app {

template <class T>
T* Exactly(engine::Component& component) {
    return &component.Type() == &engine::ComponentTypeOf<T>() ? static_cast<T*>(&component) : nullptr;
}

}  // namespace app
