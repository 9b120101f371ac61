#pragma once
// Whether a component is exactly of class T: a pointer compare of type records, cheaper than a
// cast on every component of every object the player looks over each frame. The classes it
// looks for are the ones content names, never subclassed.

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

namespace app {

template <class T>
T* Exactly(engine::Component& component) {
    return &component.Type() == &engine::ComponentTypeOf<T>() ? static_cast<T*>(&component) : nullptr;
}

// The first component of exactly class T on the object.
template <class T>
T* ExactComponent(const engine::SceneObject& object) {
    for (const auto& component : object.Components())
        if (T* match = Exactly<T>(*component)) return match;
    return nullptr;
}

}  // namespace app
