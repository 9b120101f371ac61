#include "game/stats/StatsUpgradeData.h"

#include "engine/reflect/Reflect.h"

namespace game {

void StatUpgrade::Reflect(engine::TypeBuilder<StatUpgrade>& t) {
    t.Field("baseValue", &StatUpgrade::baseValue).Range(-1e9, 1e9)
        .Field("price", &StatUpgrade::price).Range(0, 1e9);
}

void StatsUpgradeData::Reflect(engine::TypeBuilder<StatsUpgradeData>& t) {
    t.Field("Power", &StatsUpgradeData::Power)
        .Field("Critical", &StatsUpgradeData::Critical)
        .Field("ArmySize", &StatsUpgradeData::ArmySize);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::StatUpgrade>;
template struct engine::EmittedTypes<game::StatsUpgradeData>;
