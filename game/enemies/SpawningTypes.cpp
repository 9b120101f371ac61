/*
 * Registers the spawn managers and the boss hook as components and the data records as assets in
 * the given registry. A new spawning type that content should be able to name needs its own line
 * here.
 */
#include "game/enemies/SpawningTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/enemies/BossSpawnManager.h"
#include "game/enemies/CinematicBoss.h"
#include "game/enemies/EnemySpawnManager.h"
#include "game/enemies/EntityData.h"
#include "game/enemies/PortalSpawnManager.h"
#include "game/enemies/RocketSpawnManager.h"

namespace game {

void RegisterSpawningTypes(engine::TypeRegistry& types) {
    types.RegisterComponent<EnemySpawnManager>();
    types.RegisterComponent<PortalSpawnManager>();
    types.RegisterComponent<BossSpawnManager>();
    types.RegisterComponent<RocketSpawnManager>();
    types.RegisterComponent<CinematicBoss>();
    types.RegisterAsset<EnemyData>();
    types.RegisterAsset<PortalData>();
    types.RegisterAsset<RocketData>();
}

}  // namespace game
