#include "game/stats/StatsTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/stats/StatsUpgradeData.h"

namespace game {

void RegisterStatsTypes(engine::TypeRegistry& types) {
    types.RegisterAsset<StatsUpgradeData>();
}

}  // namespace game
