#pragma once
// LinearSpawnPointStrategy: the spawn points in array order, wrapping to the first after the
// last. The index lives as long as the strategy, so a new wave goes on where the last stopped.

#include "game/enemies/ISpawnPointStrategy.h"

namespace game {

class LinearSpawnPointStrategy final : public ISpawnPointStrategy {
public:
    // Reads the manager's array, which must outlive the strategy.
    explicit LinearSpawnPointStrategy(const SpawnPoints& spawnPoints) : spawnPoints(spawnPoints) {}

    engine::SceneObject* NextSpawnPoint() override;
    int Index() const { return index; }

private:
    int index = 0;
    const SpawnPoints& spawnPoints;
};

}  // namespace game
