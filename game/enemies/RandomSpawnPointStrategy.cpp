/*
 * Draws a random entry from a shrinking copy of the spawn points and refills that copy once it is
 * empty.
 */
#include "game/enemies/RandomSpawnPointStrategy.h"

#include "engine/core/Random.h"

namespace game {

engine::SceneObject* RandomSpawnPointStrategy::NextSpawnPoint() {
    if (unusedSpawnPoints.empty()) unusedSpawnPoints.assign(spawnPoints.begin(), spawnPoints.end());
    // Still empty after the refill means the source array has no points.
    if (unusedSpawnPoints.empty()) return nullptr;
    const int position = engine::Random::Range(0, int(unusedSpawnPoints.size()));
    engine::SceneObject* point = unusedSpawnPoints[size_t(position)].Get();
    unusedSpawnPoints.erase(unusedSpawnPoints.begin() + position);
    return point;
}

}  // namespace game
