/*
 * Joins a pooled monster spawner to the strategy built by the base class and feeds it from a wave.
 * Initialize stores the timing before it begins the wave, and the wave then calls back into
 * SpawnStep.
 */
#include "game/enemies/EnemySpawnManager.h"

#include "engine/reflect/Reflect.h"
#include "game/enemies/EntityFactory.h"
#include "game/flow/MonsterLevelQuery.h"

namespace game {

void EnemySpawnManager::Awake() {
    // Has to run first: the spawner takes its own share of SpawnPointStrategy, and one built over
    // a null pointer would spawn nothing.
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
    // The tally advances once per step, in the loop's initialiser. At a count of 1.5 it returns 1
    // and keeps 0.5, then returns 2 and keeps 0.
    for (int n = tally.Next(CurrentMonsterLevelFactors().count); n > 0; --n) Spawn();
}

std::string EnemySpawnManager::RecordsProblem() const {
    return monsterData.empty() ? "monsterData: an enemy spawn manager needs at least one monster record" : std::string();
}

void EnemySpawnManager::Reflect(engine::TypeBuilder<EnemySpawnManager>& t) {
    t.Base<EntitySpawnManager>().Field("monsterData", &EnemySpawnManager::monsterData);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::EnemySpawnManager>;
