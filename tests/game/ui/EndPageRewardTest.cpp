/*
 * Takes a reward through its cycle: Offer works out an amount from the level's reward, a share of
 * it and the run's coins, MultiplyForVideo raises it fivefold, and Pay adds it to the saved
 * balance. The balance lives in the save and not in the reward object, so the tests read it back
 * with LoadCoin. Pay returns false before an offer and after a claim, and a new Offer opens the
 * next claim.
 */
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "game/core/CurrencyManager.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/ui/EndPageReward.h"
#include "tests/game/ui/CoinCounterFixture.h"

namespace uitest {
namespace {

using game::EndPageReward;

class EndPageRewardTest : public gametest::CoinCounterFixture {
protected:
    // Each test starts from 1000 saved coins, the base of the sums below.
    EndPageRewardTest() : gametest::CoinCounterFixture(1000) {}
};

struct RewardCase {
    const char* name;
    float levelReward;
    float share;
    float runCoins;
    bool video;
    int32_t paid;
};

TEST_F(EndPageRewardTest, OffersAndPaysTheLevelsShareAndTheRunsCoinsTruncated) {
    // The share applies to the level's reward but not to the run's coins: a defeat gives 35 + 37 =
    // 72, and its video 72 * 5 = 360. The fraction is cut off, not rounded, so 12.9 pays 12.
    const RewardCase cases[] = {
        {"Victory", 100, EndPageReward::kVictoryShare, 37, false, 137},
        {"VictoryVideo", 100, EndPageReward::kVictoryShare, 37, true, 685},
        {"Defeat", 100, EndPageReward::kDefeatShare, 37, false, 72},
        {"DefeatVideo", 100, EndPageReward::kDefeatShare, 37, true, 360},
        {"Fraction", 12.9f, 1, 0, false, 12},
        {"Nothing", 0, EndPageReward::kDefeatShare, 0, false, 0},
    };
    for (const RewardCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row pays into the same save, so the balance is put back first.
        game::DataPersistenceManager::SaveCoin(1000);
        EndPageReward reward;
        reward.Offer("Page", c.levelReward, c.share, c.runCoins);
        if (c.video) reward.MultiplyForVideo();
        EXPECT_TRUE(reward.Pay());
        EXPECT_EQ(game::DataPersistenceManager::LoadCoin(), 1000 + c.paid);
    }
    for (const std::string& line : Log().CapturedTexts()) ADD_FAILURE() << "a sound offer logged: " << line;
}

TEST_F(EndPageRewardTest, TheLabelsShowTheOfferAndItsFivefold) {
    EndPageReward reward;
    reward.Offer("Page", 100, EndPageReward::kDefeatShare, 37);
    EXPECT_EQ(game::CurrencyManager::Convert(reward.Value()), game::CurrencyManager::Convert(72));
    EXPECT_EQ(game::CurrencyManager::Convert(reward.VideoValue()), game::CurrencyManager::Convert(360));
}

TEST_F(EndPageRewardTest, ASecondClaimOrAVideoAfterTheClaimPaysNothing) {
    EndPageReward reward;
    EXPECT_FALSE(reward.Pay());  // nothing offered yet
    reward.Offer("Page", 100, 1, 0);
    EXPECT_TRUE(reward.Pay());
    // Multiplying after the claim must not open it again.
    reward.MultiplyForVideo();
    EXPECT_FALSE(reward.Pay());
    EXPECT_EQ(game::DataPersistenceManager::LoadCoin(), 1100);
    // A new showing offers again.
    reward.Offer("Page", 10, 1, 0);
    EXPECT_TRUE(reward.Pay());
    EXPECT_EQ(game::DataPersistenceManager::LoadCoin(), 1110);
}

TEST_F(EndPageRewardTest, ANonFiniteOrNegativeOfferIsRefusedAndAHugeOneStopsAtTheLimit) {
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -50.0f}) {
        EndPageReward reward;
        reward.Offer("GameOverUI", bad, 1, 0);
        reward.MultiplyForVideo();
        // A refused offer counts as 0, and five times 0 is still 0.
        EXPECT_EQ(reward.Value(), 0) << bad;
        EXPECT_TRUE(reward.Pay()) << bad << ": the claim that lets the page go";
        EXPECT_FALSE(reward.Pay()) << bad;
        EXPECT_EQ(game::DataPersistenceManager::LoadCoin(), 1000) << bad;
    }
    bool reported = false;
    // The text before the colon is the name given to Offer, so a log line tells which page made
    // the bad offer.
    for (const std::string& line : Log().CapturedTexts())
        reported |= line.find("GameOverUI: the reward") != std::string::npos;
    EXPECT_TRUE(reported);

    // Beyond a 32-bit balance, beyond 64 bits, and a fivefold video that overflows the float.
    for (const auto& [offer, video] : {std::pair{3e9f, false}, {1e19f, false}, {3e38f, true}}) {
        game::DataPersistenceManager::SaveCoin(1000);
        EndPageReward huge;
        huge.Offer("Page", offer, 1, 0);
        // 3e38 * 5 is beyond the largest float, about 3.4e38, and becomes infinity. Here that pays
        // up to the limit, whereas an infinity passed to Offer is refused.
        if (video) huge.MultiplyForVideo();
        EXPECT_TRUE(huge.Pay()) << offer;
        // The limit applies to the new balance, not to the reward alone: the 1000 already saved
        // must not push the sum past 2147483647.
        EXPECT_EQ(game::DataPersistenceManager::LoadCoin(), std::numeric_limits<int32_t>::max()) << offer;
    }
}

}  // namespace
}  // namespace uitest
