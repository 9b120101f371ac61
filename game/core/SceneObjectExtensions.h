#pragma once
// SceneObjectExtensions: small helpers on scene objects.

#include "engine/core/SceneObject.h"

namespace game {

struct SceneObjectExtensions {
    // The object's T, added when it has none (e.g. a SelfDestruct before Initialize).
    template <class T>
    static T* GetOrAdd(engine::SceneObject& object) {
        if (T* existing = object.GetComponent<T>()) return existing;
        return object.AddComponent<T>();
    }
};

}  // namespace game
