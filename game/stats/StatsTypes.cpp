/*
 * Registers the upgrade table and the rank config as assets, and PlayerStat as a component, in the
 * registry passed in.
 */
#include "game/stats/StatsTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/stats/PlayerStat.h"
#include "game/stats/StatsUpgradeData.h"
#include "game/stats/UpgradeCharacterConfigSo.h"

namespace game {

void RegisterStatsTypes(engine::TypeRegistry& types) {
    types.RegisterAsset<StatsUpgradeData>();
    types.RegisterComponent<PlayerStat>();
    types.RegisterAsset<UpgradeCharacterConfigSo>();
}

}  // namespace game
