/*
 * Maps a stat to its saved level, its next table row and the coins that row costs. No state is
 * kept here, so the caller runs a purchase in order: SavedLevel, NextRow, CanPay, CoinsPaid, then
 * SaveLevel with NextLevel. NextRow and NextLevel share one clamp, so the row paid for and the
 * level saved agree.
 */
#include "game/stats/UpgradeEconomy.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/NumberText.h"
#include "game/persistence/DataPersistenceManager.h"

namespace game::UpgradeEconomy {

int32_t SavedLevel(StatType statType) {
    switch (statType) {
        case StatType::ArmySize: return DataPersistenceManager::LoadArmySizeLevel();
        case StatType::Critical: return DataPersistenceManager::LoadCriticalLevel();
        case StatType::Power: break;
    }
    return DataPersistenceManager::LoadPowerLevel();
}

void SaveLevel(StatType statType, int32_t level) {
    switch (statType) {
        case StatType::ArmySize: DataPersistenceManager::SaveArmySizeLevel(level); return;
        case StatType::Critical: DataPersistenceManager::SaveCriticalLevel(level); return;
        case StatType::Power: break;
    }
    DataPersistenceManager::SavePowerLevel(level);
}

namespace {

// The saved level as a row of the list (a list always has its starting row: content checks it).
int64_t RowOfSavedLevel(const std::vector<StatUpgrade>& rows, int32_t savedLevel) {
    const auto last = static_cast<int64_t>(rows.size()) - 1;
    // The inner max matters for an empty list, since std::clamp is undefined when the upper bound
    // is below the lower. With five rows, 9 becomes 4 and -3 becomes 0.
    return std::clamp<int64_t>(savedLevel, 0, std::max<int64_t>(last, 0));
}

}  // namespace

const StatUpgrade* NextRow(const StatsUpgradeData& table, StatType statType, int32_t savedLevel) {
    const std::vector<StatUpgrade>& rows = table.RowsOf(statType);
    if (rows.empty()) return nullptr;
    const int64_t next = RowOfSavedLevel(rows, savedLevel) + 1;
    return next < static_cast<int64_t>(rows.size()) ? &rows[static_cast<size_t>(next)] : nullptr;
}

int32_t NextLevel(const StatsUpgradeData& table, StatType statType, int32_t savedLevel) {
    // The end of the list is not checked: at the last row this returns a level past the table, so
    // rule out a null NextRow first.
    return static_cast<int32_t>(RowOfSavedLevel(table.RowsOf(statType), savedLevel) + 1);
}

// A double holds every int32_t exactly; as a float, 16777217 coins would become 16777216.
bool CanPay(float price, int32_t coins) { return static_cast<double>(price) <= static_cast<double>(coins); }

int32_t CoinsPaid(float price) {
    if (!(price > 0)) return 0;  // NaN too
    const double whole = std::trunc(static_cast<double>(price));
    // The limit is tested before the cast because converting an out-of-range double to an integer
    // is undefined.
    return whole >= double(std::numeric_limits<int32_t>::max()) ? std::numeric_limits<int32_t>::max()
                                                                  : static_cast<int32_t>(whole);
}

std::string StatLabel(StatType statType, float value) {
    const std::string number = engine::FormatFloat(value);
    switch (statType) {
        case StatType::ArmySize: return "人数: " + number;
        case StatType::Critical: return "伤害: " + number + "%";
        case StatType::Power: break;
    }
    return "攻击: " + number;
}

}  // namespace game::UpgradeEconomy
