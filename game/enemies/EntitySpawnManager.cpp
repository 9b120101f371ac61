/*
 * Turns the designer's strategy choice into an object and reports content that could not spawn
 * anything. The strategy is held by shared pointer because a subclass's spawner keeps its own hold
 * on it.
 */
#include "game/enemies/EntitySpawnManager.h"

#include "game/enemies/LinearSpawnPointStrategy.h"
#include "game/enemies/RandomSpawnPointStrategy.h"
#include "game/enemies/SquareSpawnPointStrategy.h"

namespace game {

void EntitySpawnManager::Awake() {
    switch (spawnPointStrategyType) {
        case SpawnPointStrategyType::Linear:
            SpawnPointStrategy = std::make_shared<LinearSpawnPointStrategy>(spawnPoints);
            break;
        case SpawnPointStrategyType::Random:
            SpawnPointStrategy = std::make_shared<RandomSpawnPointStrategy>(spawnPoints);
            break;
        case SpawnPointStrategyType::Square:
            SpawnPointStrategy = std::make_shared<SquareSpawnPointStrategy>(spawnPoints, kSquareSize);
            break;
    }
    // Any other value keeps whatever strategy was there.
}

std::string EntitySpawnManager::Validate() const {
    // One problem is reported at a time: missing spawn points hide a records problem until they
    // are added.
    if (spawnPoints.empty()) return "spawnPoints: a spawn manager needs at least one spawn point";
    return RecordsProblem();
}

}  // namespace game
