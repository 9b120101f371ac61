#pragma once
// StatsUpgradeData: the upgrade table, one list per stat. Row i of a list is the stat at upgrade
// level i: its value and the coins that buy it (row 0, the starting level, is never bought).
//   { "type": "StatsUpgradeData", "Power": [ { "baseValue": 10, "price": 0 }, ... ],
//     "Critical": [...], "ArmySize": [...] }

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "game/stats/StatType.h"

namespace game {

struct StatUpgrade {
    float baseValue = 0;
    float price = 0;

    static void Reflect(engine::TypeBuilder<StatUpgrade>& t);
};

class StatsUpgradeData : public engine::Asset {
public:
    std::vector<StatUpgrade> Power;
    std::vector<StatUpgrade> Critical;
    std::vector<StatUpgrade> ArmySize;

    static void Reflect(engine::TypeBuilder<StatsUpgradeData>& t);

    static constexpr int kMaxArmySize = 10000;

    // The rows of one stat's list.
    const std::vector<StatUpgrade>& RowsOf(StatType statType) const {
        switch (statType) {
            case StatType::ArmySize: return ArmySize;
            case StatType::Critical: return Critical;
            case StatType::Power: break;
        }
        return Power;
    }

    // Saved upgrade levels index these lists, so each needs its starting row. Prices are
    // compared with the coins and then truncated to whole coins, which only a finite,
    // non-negative number survives (a negative one would pay the buyer).
    std::string Validate() const override {
        for (const auto& [name, rows] : {std::pair<const char*, const std::vector<StatUpgrade>*>{"Power", &Power},
                                         {"Critical", &Critical},
                                         {"ArmySize", &ArmySize}}) {
            if (rows->empty()) return std::string(name) + ": the list needs at least its starting row";
            for (size_t i = 0; i < rows->size(); ++i) {
                const StatUpgrade& row = (*rows)[i];
                const std::string where = std::string(name) + "[" + std::to_string(i) + "].";
                if (!std::isfinite(row.price) || row.price < 0)
                    return where + "price: a price must be a finite number of coins, 0 or more";
                if (!std::isfinite(row.baseValue)) return where + "baseValue: a stat value must be a finite number";
                // The army is rebuilt to this many soldiers, one at a time.
                if (rows == &ArmySize && !(row.baseValue >= 0 && row.baseValue <= kMaxArmySize))
                    return where + "baseValue: an army size must be 0 to " + std::to_string(kMaxArmySize) + " soldiers";
            }
        }
        return {};
    }
};

}  // namespace game
