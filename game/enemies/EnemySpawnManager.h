#pragma once
// EnemySpawnManager: the wave timing of the portal manager without portals: a pooled monster at
// the next spawn point each step (see SpawnWaves.h), more or fewer as the level's monster count
// asks. No code of the game starts it; scene data may call Initialize.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EntityData.h"
#include "game/enemies/EntitySpawnManager.h"
#include "game/enemies/EntitySpawner.h"
#include "game/enemies/MonsterCountTally.h"
#include "game/enemies/SpawnWaves.h"

namespace game {

class EnemySpawnManager final : public EntitySpawnManager {
public:
    std::vector<engine::Ref<EnemyData>> monsterData;
    std::unique_ptr<EntitySpawner<EnemyController>> spawner;
    float duration = 0;       // seconds, set by Initialize
    float spawnInterval = 0;  // seconds between spawns, set by Initialize

    static void Reflect(engine::TypeBuilder<EnemySpawnManager>& t);

    // Stores both values and starts a wave.
    void Initialize(float duration, float spawnInterval);
    // One pooled monster at the next spawn point, facing the squad.
    void Spawn() override;
    // Spawn, as many times as the level's monster count asks.
    void SpawnStep();

protected:
    void Awake() override;
    void Update() override { waves.Tick(); }
    void OnDisable() override { waves.StopAll(); }
    std::string RecordsProblem() const override;

private:
    MonsterCountTally tally;
    SpawnWaves<EnemySpawnManager> waves{*this, &EnemySpawnManager::SpawnStep, duration, spawnInterval};
};

}  // namespace game
