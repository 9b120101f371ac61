/*
 * Registers the three enemy component classes with the engine's type registry, so that content can
 * refer to them by type.
 */
#include "game/enemies/EnemiesTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/enemies/BossController.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemyEvent.h"

namespace game {

void RegisterEnemiesTypes(engine::TypeRegistry& types) {
    types.RegisterComponent<EnemyController>();
    types.RegisterComponent<EnemyEvent>();
    types.RegisterComponent<BossController>();
}

}  // namespace game
