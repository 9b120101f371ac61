#pragma once
// IEntityFactory<T>: makes one entity at a spawn point and hands it back as T, the component
// the caller drives it through (or the bare scene object when T is SceneObject).

#include "engine/core/SceneObject.h"

namespace game {

template <class T>
class IEntityFactory {
public:
    virtual ~IEntityFactory() = default;
    // A fresh copy, facing +z. It belongs to the scene.
    virtual T* Create(const engine::SceneObject& spawnPoint) = 0;
    // From the object pool, facing -z (towards the squad). It goes back to the pool when it
    // releases itself: do not keep it past that.
    virtual T* CreatePool(const engine::SceneObject& spawnPoint) = 0;
};

}  // namespace game
