#include "game/stats/StatsTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/stats/MilitaryUpgradeManagement.h"
#include "game/stats/PlayerStat.h"
#include "game/stats/StatsUpgradeData.h"

namespace game {

void RegisterStatsTypes(engine::TypeRegistry& types) {
    types.RegisterAsset<StatsUpgradeData>();
    types.RegisterComponent<PlayerStat>();
    types.RegisterAsset<UpgradeCharacterConfigSo>();
    types.RegisterComponent<MilitaryUpgradeManagement>();
}

}  // namespace game
