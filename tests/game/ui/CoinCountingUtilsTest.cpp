// The counter's rolls: the saved total changes when a roll starts, the label runs linearly to
// it, overlapping rolls end on the last total, and no change takes the total past its limits.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "game/core/CurrencyManager.h"
#include "tests/game/ui/CoinCounterFixture.h"

namespace gametest {
namespace {

using game::CurrencyManager;
using game::DataPersistenceManager;

// Keeps two things apart in its checks: the stored balance, which changes at once, and the label,
// which needs frames to catch up.
class CoinCountingUtilsTest : public CoinCounterFixture {
protected:
    // std::stoi stops at the first character that is not part of a number, so this suits only
    // labels written in plain digits; tests with thousands compare the text with
    // CurrencyManager::Convert instead.
    int Shown() const { return std::stoi(label->text); }
    // Searches everything captured since the last ClearCapture, so a test with several cases has
    // to clear before each one.
    bool Warned(const std::string& part) {
        for (const auto& line : Log().Captured())
            if (line.text.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(CoinCountingUtilsTest, AddAndSpendSaveAtOnceAndRollTheLabelLinearly) {
    struct Case {
        const char* name;
        bool spend;
        int32_t coin;
        float seconds;
        int32_t saved;
    };
    const Case cases[] = {{"add 50", false, 50, 1.0f, 150}, {"spend 60", true, 60, 0.5f, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the balance for each case, so the spend does not start from the 150 left by the
        // add.
        DataPersistenceManager::SaveCoin(100);
        c.spend ? utils->SpendingCoin(label, c.coin) : utils->AddCoin(label, c.coin);
        EXPECT_EQ(Saved(), c.saved) << "saved when the roll starts";
        EXPECT_EQ(saves->GetString("user_data"), R"({"coin":)" + std::to_string(c.saved) + R"(,"music":0,"sound":0,"level":0})");
        // No frame has run yet: the label still has the old total while the store already has the
        // new one.
        EXPECT_EQ(label->text, "100");
        // The three steps reach 50%, 90% and 110% of the roll. Adding 50 gives about 125 halfway
        // and 145 at 90%, then exactly 150; spending 60 passes 70 on its way to 40.
        Step(c.seconds / 2);
        EXPECT_NEAR(Shown(), (100 + c.saved) / 2, 2) << "halfway through a linear roll";
        Step(c.seconds * 0.4f);
        EXPECT_NE(Shown(), c.saved) << "the roll takes its whole time";
        Step(c.seconds * 0.2f);
        EXPECT_EQ(label->text, std::to_string(c.saved));
    }
}

TEST_F(CoinCountingUtilsTest, ThousandCoinsRollUpAndDownAsTheirShortLabels) {
    DataPersistenceManager::SaveCoin(1000);
    utils->AddCoin(label, 50);
    EXPECT_EQ(Saved(), 1050);
    EXPECT_EQ(label->text, CurrencyManager::Convert(1000));
    Step(1.05f);
    EXPECT_EQ(label->text, CurrencyManager::Convert(1050));

    DataPersistenceManager::SaveCoin(1000);
    utils->SpendingCoin(label, 300);
    EXPECT_EQ(Saved(), 700);
    Step(0.55f);
    EXPECT_EQ(label->text, "700");
}

TEST_F(CoinCountingUtilsTest, OverlappingRollsEndOnTheLastSavedTotal) {
    DataPersistenceManager::SaveCoin(1000);
    utils->AddCoin(label, 50);
    Step(0.2f);
    // The first roll would end at 1.0 s and this one at 1.2 s. The check comes at 1.5 s, when both
    // are over, so a first roll that still wrote its own 1050 at the end would show.
    utils->AddCoin(label, 50);
    EXPECT_EQ(Saved(), 1100);
    Step(1.3f);
    EXPECT_EQ(label->text, CurrencyManager::Convert(1100));
}

TEST_F(CoinCountingUtilsTest, TheSavedTotalSaturatesWithAWarning) {
    constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
    struct Case {
        const char* name;
        int32_t start;
        int64_t change;
        int32_t saved;
        bool warned;
    };
    // The first two cases are cut off at the limits: only 20 of the 50 fit, and only 100 of the
    // 300 can be taken. The last two land exactly on a limit, which is allowed and gives no
    // warning.
    const Case cases[] = {
        {"add past the largest count", kMost - 20, 50, kMost, true},
        {"spend more than is saved", 100, -300, 0, true},
        {"spend all", 300, -300, 0, false},
        {"add to the largest count exactly", kMost - 50, 50, kMost, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log().ClearCapture();
        DataPersistenceManager::SaveCoin(c.start);
        const int32_t made = game::CoinCountingUtils::ChangeSavedCoins(c.change);
        EXPECT_EQ(Saved(), c.saved);
        EXPECT_EQ(made, int64_t(c.saved) - c.start) << "the change reported is the change made";
        EXPECT_EQ(Warned("out of range"), c.warned);
    }
    // Through the counters too: a spend never leaves a negative balance, an add never wraps.
    DataPersistenceManager::SaveCoin(100);
    utils->SpendingCoin(label, 300);
    EXPECT_EQ(Saved(), 0);
    DataPersistenceManager::SaveCoin(kMost - 10);
    EXPECT_EQ(utils->SendCoin(50), 10) << "only what fits is sent";
    // Lands the 10 that SendCoin returned and not the 50 asked for, since only those 10 were put
    // on the way.
    utils->LandCoin(label, 10);
    // Landing takes the coins off the way immediately, before the label has rolled.
    EXPECT_EQ(utils->CoinsOnTheWay(), 0);
    EXPECT_EQ(Saved(), kMost);
}

TEST_F(CoinCountingUtilsTest, SentCoinsAreSavedAtOnceAndCountedWhenTheyLandInAnyOrder) {
    DataPersistenceManager::SaveCoin(1000);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(utils->SendCoin(50), 50);
    EXPECT_EQ(Saved(), 1150);
    // Counted coins are the saved total less those still on the way: 1150 - 150 = 1000.
    EXPECT_EQ(utils->CountedCoins(), 1000);
    utils->LandCoin(label, 50);
    Step(0.3f);
    utils->LandCoin(label, 50);
    // Two rolls are still running here. The label must jump to the full 1150 without a frame, and
    // neither roll may write to it afterwards.
    utils->LandCoinAtOnce(label, 50);
    EXPECT_EQ(label->text, CurrencyManager::Convert(1150)) << "landing at once stops the rolls still running";
    // Longer than a 1 s roll, so one that was not stopped would have had time to change the label.
    Step(1.2f);
    EXPECT_EQ(label->text, CurrencyManager::Convert(1150));
    EXPECT_EQ(utils->CountedCoins(), 1150);
    EXPECT_EQ(Saved(), 1150) << "landing saves nothing more";
}

}  // namespace
}  // namespace gametest
