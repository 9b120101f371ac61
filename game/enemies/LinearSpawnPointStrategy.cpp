/*
 * Cycles an index over the shared array and checks it against the current size on each call, since
 * the array may have shrunk.
 */
#include "game/enemies/LinearSpawnPointStrategy.h"

namespace game {

engine::SceneObject* LinearSpawnPointStrategy::NextSpawnPoint() {
    const int count = int(spawnPoints.size());
    if (count == 0) return nullptr;
    if (index >= count) index = 0;
    engine::SceneObject* point = spawnPoints[size_t(index)].Get();
    index = (index + 1) % count;
    return point;
}

}  // namespace game
