/*
 * Builds the boss spawner once the base Awake has run, and hands each request to it. Spawn uses
 * the spawner unchecked, so Awake must come first.
 */
#include "game/enemies/BossSpawnManager.h"

#include "game/enemies/EntityFactory.h"

namespace game {

void BossSpawnManager::Awake() {
    EntitySpawnManager::Awake();
    spawner = std::make_unique<EntitySpawner<BossController>>(
        std::make_unique<EntityFactory<BossController, EnemyData>>(bossData), SpawnPointStrategy);
}

void BossSpawnManager::Spawn() { spawner->Spawn(); }

std::string BossSpawnManager::RecordsProblem() const {
    return bossData.empty() ? "bossData: a boss spawn manager needs at least one boss record" : std::string();
}

}  // namespace game
