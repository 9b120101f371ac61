#pragma once
// UpgradeEconomy: the rules of buying a stat level, apart from any screen. A stat's next level is
// the row after its saved one; a price is compared with the coins as it is and paid in whole
// coins (truncated), so a price of 99.9 is affordable with 100 coins and costs 99. A saved level
// outside the table (bad saved data) is read as its nearest row, as the stats load it.

#include <cstdint>
#include <string>

#include "game/stats/StatType.h"
#include "game/stats/StatsUpgradeData.h"

namespace game {

namespace UpgradeEconomy {

// The stat's saved upgrade level, and its saving.
int32_t SavedLevel(StatType statType);
void SaveLevel(StatType statType, int32_t level);

// The row that buying the next level after `savedLevel` gets, or null when the stat is at the
// last row of its list (nothing left to buy).
const StatUpgrade* NextRow(const StatsUpgradeData& table, StatType statType, int32_t savedLevel);
// The level that row is: the saved level (read as a row of the table) plus one.
int32_t NextLevel(const StatsUpgradeData& table, StatType statType, int32_t savedLevel);

// Whether `coins` pay for `price` (compared untruncated).
bool CanPay(float price, int32_t coins);
// What a paid price takes from the coins: truncated toward zero, never below 0. Only called with
// a price CanPay accepted, so it fits the coin count.
int32_t CoinsPaid(float price);

// The stat's label on its button: "攻击: 12.5", "人数: 4", "伤害: 15%".
std::string StatLabel(StatType statType, float value);

}  // namespace UpgradeEconomy

}  // namespace game
