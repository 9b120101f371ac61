/*
 * Turns the designer's strategy choice into a live object over this manager's spawn points and
 * checks the content before subclasses rely on it. Subclasses share the resulting strategy with
 * their spawners, so its position in the points carries on from one spawn to the next.
 */
#include "game/enemies/EntitySpawnManager.h"

#include "engine/reflect/Reflect.h"
#include "game/enemies/LinearSpawnPointStrategy.h"
#include "game/enemies/RandomSpawnPointStrategy.h"
#include "game/enemies/SquareSpawnPointStrategy.h"

namespace game {

void EntitySpawnManager::Awake() {
    switch (spawnPointStrategyType) {
        case SpawnPointStrategyType::Linear:
            // The strategy refers to this manager's own spawnPoints array instead of owning one,
            // so the array must stay in place while the strategy is in use.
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

// Final in the class, so subclasses add their checks through RecordsProblem, which is not asked
// while the spawn points are missing.
std::string EntitySpawnManager::Validate() const {
    if (spawnPoints.empty()) return "spawnPoints: a spawn manager needs at least one spawn point";
    return RecordsProblem();
}

void EntitySpawnManager::Reflect(engine::TypeBuilder<EntitySpawnManager>& t) {
    t.Field("spawnPointStrategyType", &EntitySpawnManager::spawnPointStrategyType)
        .Field("spawnPoints", &EntitySpawnManager::spawnPoints);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::EntitySpawnManager>;
