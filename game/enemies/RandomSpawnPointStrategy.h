#pragma once
// RandomSpawnPointStrategy: the spawn points drawn without replacement: each is used once, in a
// random order, before any is used twice. After a refill the first draw may repeat the last
// point of the previous round.

#include "game/enemies/ISpawnPointStrategy.h"

namespace game {

class RandomSpawnPointStrategy final : public ISpawnPointStrategy {
public:
    // Reads the manager's array, which must outlive the strategy.
    explicit RandomSpawnPointStrategy(const SpawnPoints& spawnPoints)
        : unusedSpawnPoints(spawnPoints), spawnPoints(spawnPoints) {}

    // One draw: a position in the unused list.
    engine::SceneObject* NextSpawnPoint() override;
    size_t UnusedCount() const { return unusedSpawnPoints.size(); }

private:
    // Refilled in array order when empty; it keeps its capacity, so refills allocate nothing.
    SpawnPoints unusedSpawnPoints;
    const SpawnPoints& spawnPoints;
};

}  // namespace game
