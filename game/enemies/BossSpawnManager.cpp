#include "game/enemies/BossSpawnManager.h"

#include "engine/reflect/Reflect.h"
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

void BossSpawnManager::Reflect(engine::TypeBuilder<BossSpawnManager>& t) {
    t.Base<EntitySpawnManager>().Field("bossData", &BossSpawnManager::bossData);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::BossSpawnManager>;
