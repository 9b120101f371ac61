#pragma once
// EntitySpawner<T>: joins a factory (what) with a spawn-point strategy (where). Every call takes
// exactly one point from the strategy, then lets the factory draw its record, so a pooled spawn
// draws the strategy's numbers first.

#include <memory>

#include "game/enemies/IEntityFactory.h"
#include "game/enemies/ISpawnPointStrategy.h"

namespace game {

template <class T>
class EntitySpawner {
public:
    // The strategy is the manager's, shared; a null one spawns nothing.
    EntitySpawner(std::unique_ptr<IEntityFactory<T>> entityFactory, std::shared_ptr<ISpawnPointStrategy> spawnPointStrategy)
        : entityFactory(std::move(entityFactory)), spawnPointStrategy(std::move(spawnPointStrategy)) {}

    // A fresh copy at the next point.
    T* Spawn() {
        const engine::SceneObject* point = NextPoint();
        return point ? entityFactory->Create(*point) : nullptr;
    }
    // From the pool at the next point.
    T* SpawnPool() {
        engine::SceneObject* point = nullptr;
        return SpawnPool(point);
    }
    // The same, handing back the point used (a square strategy's temporary one lives 0.5 s).
    T* SpawnPool(engine::SceneObject*& spawnPoint) {
        spawnPoint = NextPoint();
        return spawnPoint ? entityFactory->CreatePool(*spawnPoint) : nullptr;
    }

private:
    engine::SceneObject* NextPoint() { return spawnPointStrategy ? spawnPointStrategy->NextSpawnPoint() : nullptr; }

    const std::unique_ptr<IEntityFactory<T>> entityFactory;
    const std::shared_ptr<ISpawnPointStrategy> spawnPointStrategy;
};

}  // namespace game
