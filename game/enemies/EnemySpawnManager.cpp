#include "game/enemies/EnemySpawnManager.h"

#include "game/enemies/EntityFactory.h"
#include "game/flow/MonsterLevelQuery.h"

namespace game {

void EnemySpawnManager::Awake() {
    EntitySpawnManager::Awake();
    spawner = std::make_unique<EntitySpawner<EnemyController>>(
        std::make_unique<EntityFactory<EnemyController, EnemyData>>(monsterData), SpawnPointStrategy);
}

void EnemySpawnManager::Initialize(float waveDuration, float waveSpawnInterval) {
    duration = waveDuration;
    spawnInterval = waveSpawnInterval;
    waves.Begin();
}

void EnemySpawnManager::Spawn() { spawner->SpawnPool(); }

void EnemySpawnManager::SpawnStep() {
    for (int n = tally.Next(CurrentMonsterLevelFactors().count); n > 0; --n) Spawn();
}

std::string EnemySpawnManager::RecordsProblem() const {
    return monsterData.empty() ? "monsterData: an enemy spawn manager needs at least one monster record" : std::string();
}

}  // namespace game
