#pragma once
// StatsUpgradeData: the upgrade table, one list per stat. Row i of a list is the stat at upgrade
// level i: its value and the coins that buy it (row 0, the starting level, is never bought).
//   { "type": "StatsUpgradeData", "Power": [ { "baseValue": 10, "price": 0 }, ... ],
//     "Critical": [...], "ArmySize": [...] }

#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/reflect/Reflect.h"

namespace game {

struct StatUpgrade {
    float baseValue = 0;
    float price = 0;

    static void Reflect(engine::TypeBuilder<StatUpgrade>& t) {
        t.Field("baseValue", &StatUpgrade::baseValue).Field("price", &StatUpgrade::price);
    }
};

class StatsUpgradeData : public engine::Asset {
public:
    std::vector<StatUpgrade> Power;
    std::vector<StatUpgrade> Critical;
    std::vector<StatUpgrade> ArmySize;

    static void Reflect(engine::TypeBuilder<StatsUpgradeData>& t) {
        t.Field("Power", &StatsUpgradeData::Power)
            .Field("Critical", &StatsUpgradeData::Critical)
            .Field("ArmySize", &StatsUpgradeData::ArmySize);
    }

    // Saved upgrade levels index these lists, so each needs its starting row.
    std::string Validate() const override {
        if (Power.empty()) return "Power: the list needs at least its starting row";
        if (Critical.empty()) return "Critical: the list needs at least its starting row";
        if (ArmySize.empty()) return "ArmySize: the list needs at least its starting row";
        return {};
    }
};

}  // namespace game
