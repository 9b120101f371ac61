// The rules of buying a stat level: which row the next level is, whether coins pay a price
// (compared whole) and what they pay (truncated), the button labels, and the prices a table
// may hold.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/storage/MemorySettingsStore.h"
#include "engine/storage/Settings.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/stats/StatsUpgradeData.h"
#include "game/stats/UpgradeEconomy.h"
#include "tests/support/EngineFixture.h"

namespace gametest {
namespace {

using game::StatType;
namespace economy = game::UpgradeEconomy;

// The purchase rules are checked here against a small table whose row index is the stat level: row
// 0 is the starting value at price 0 and later rows are the upgrades. The lists differ in length
// (three, two and one rows), so the end of a list is reached at a different level for each stat.
// Price arithmetic and labels are tested without any fixture, while the table, saved level and
// validation tests run in a world with its own settings store.
void FillThreeRows(game::StatsUpgradeData& table) {
    table.Power = {{10, 0}, {12.5f, 60}, {15, 70}};
    table.Critical = {{5, 0}, {6, 80}};
    table.ArmySize = {{3, 0}};
}

class UpgradeTableTest : public enginetest::EngineFixture {
protected:
    // Levels are saved and loaded through the installed settings, so each test starts with a new
    // in-memory store and no level carries over from another.
    UpgradeTableTest() { engine::Settings::Install(World(), std::make_unique<engine::MemorySettingsStore>()); }
};

// The whole price is compared before it is truncated. With 100 coins, 99.9 is affordable and costs
// 99, but 100.5 is refused even though its truncated cost of 100 would be covered.
TEST(UpgradeEconomyTest, CoinsPayAPriceComparedWholeAndPaidTruncated) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float price;
        int coins;
        bool pays;
        int paid;
    } cases[] = {
        {60, 150, true, 60},  {100, 100, true, 100}, {101, 100, false, 101}, {99.9f, 100, true, 99},
        {100.5f, 100, false, 100}, {0, 0, true, 0}, {nan, 1000, false, 0}, {inf, 2147483647, false, 2147483647},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.price) + " with " + std::to_string(c.coins));
        EXPECT_EQ(economy::CanPay(c.price, c.coins), c.pays);
        // The amount is checked even when the price cannot be paid. Casting NaN or infinity
        // straight to int is undefined in C++, so the expected 0 and 2147483647 pin down defined
        // results for them.
        EXPECT_EQ(economy::CoinsPaid(c.price), c.paid);
    }
}

TEST_F(UpgradeTableTest, TheNextRowFollowsTheSavedLevelUntilTheListEnds) {
    game::StatsUpgradeData table;
    FillThreeRows(table);
    const struct {
        StatType stat;
        int saved;
        // Rows are compared by address, so the result must point into this very table, and its
        // lists must not be resized once these pointers are taken.
        const game::StatUpgrade* row;
        // At the end of a list the next level equals the list size: Power has rows 0 to 2, so
        // saved levels 2 and 7 both give no row and level 3. A negative saved level counts as 0,
        // so -4 leads to row 1.
        int nextLevel;
    } cases[] = {
        {StatType::Power, 0, &table.Power[1], 1},   {StatType::Power, 1, &table.Power[2], 2},
        {StatType::Power, 2, nullptr, 3},           {StatType::Power, 7, nullptr, 3},
        {StatType::Power, -4, &table.Power[1], 1},  {StatType::Critical, 0, &table.Critical[1], 1},
        {StatType::ArmySize, 0, nullptr, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.stat)) + " at " + std::to_string(c.saved));
        EXPECT_EQ(economy::NextRow(table, c.stat, c.saved), c.row);
        EXPECT_EQ(economy::NextLevel(table, c.stat, c.saved), c.nextLevel);
    }
}

TEST(UpgradeEconomyTest, LabelsNameTheStatAndWriteItsValueInGeneralFormat) {
    EXPECT_EQ(economy::StatLabel(StatType::Power, 12.5f), "攻击: 12.5");
    EXPECT_EQ(economy::StatLabel(StatType::ArmySize, 4), "人数: 4");
    EXPECT_EQ(economy::StatLabel(StatType::Critical, 15), "伤害: 15%");
    // The float 0.1f is not exactly 0.1, so this case shows that the label rounds to a short form
    // instead of exposing the stored digits.
    EXPECT_EQ(economy::StatLabel(StatType::Power, 0.1f), "攻击: 0.1");
}

// All three levels are saved before any is read, and they differ, so two stats sharing one key
// would show up as a wrong number.
TEST_F(UpgradeTableTest, EachStatReadsAndSavesItsOwnLevel) {
    economy::SaveLevel(StatType::Power, 3);
    economy::SaveLevel(StatType::ArmySize, 5);
    economy::SaveLevel(StatType::Critical, 7);
    EXPECT_EQ(game::DataPersistenceManager::LoadPowerLevel(), 3);
    EXPECT_EQ(game::DataPersistenceManager::LoadArmySizeLevel(), 5);
    EXPECT_EQ(game::DataPersistenceManager::LoadCriticalLevel(), 7);
    EXPECT_EQ(economy::SavedLevel(StatType::Power), 3);
    EXPECT_EQ(economy::SavedLevel(StatType::ArmySize), 5);
    EXPECT_EQ(economy::SavedLevel(StatType::Critical), 7);
}

TEST_F(UpgradeTableTest, APriceMustBeAFiniteCountOfCoinsAndAValueFinite) {
    game::StatsUpgradeData good;
    FillThreeRows(good);
    EXPECT_EQ(good.Validate(), "");
    const struct {
        const char* name;
        // The lambdas capture nothing, which is what lets them convert to this plain function
        // pointer.
        void (*breakIt)(game::StatsUpgradeData&);
        std::string reported;
    } cases[] = {
        {"nan price", [](game::StatsUpgradeData& t) { t.Power[1].price = std::nanf(""); }, "Power[1].price"},
        {"infinite price", [](game::StatsUpgradeData& t) { t.Critical[1].price = INFINITY; }, "Critical[1].price"},
        {"negative price", [](game::StatsUpgradeData& t) { t.ArmySize[0].price = -1; }, "ArmySize[0].price"},
        {"infinite value", [](game::StatsUpgradeData& t) { t.Power[2].baseValue = -INFINITY; }, "Power[2].baseValue"},
        {"empty list", [](game::StatsUpgradeData& t) { t.Critical.clear(); }, "Critical: the list needs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new table for each case keeps the damage of one case out of the next, so the reported
        // field can only come from this case.
        game::StatsUpgradeData table;
        FillThreeRows(table);
        c.breakIt(table);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: the message must open with the field's path, and its remaining wording is free.
        EXPECT_EQ(table.Validate().rfind(c.reported, 0), 0u) << table.Validate();
    }
}

}  // namespace
}  // namespace gametest
