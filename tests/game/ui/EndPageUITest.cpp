/*
 * Plays the defeat and victory pages inside a small running game. Open seeds the save, sets how
 * video ads turn out, builds the level and the page, and shows it; a test then clicks or hides,
 * steps the clock, and reads the saved coins and the count of menu events. A claim button, a video
 * and a direct Hide all lead to the same claim, which pays once. Several steps are timed, so many
 * checks come in pairs just before and just after a moment.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "engine/platform/PlatformOptions.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/core/CurrencyManager.h"
#include "game/core/EventDispatcher.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/ui/GameOverUI.h"
#include "game/ui/GameVictoryUI.h"
#include "tests/game/flow/GameFlowFixture.h"

namespace uitest {
namespace {

// A game on its first level (rewards 100, 101, 102 in one round of `levels`) with 37 coins
// gathered in the run, 1000 saved, and an end page with its labels and its two buttons.
class EndPageUITest : public gametest::GameFlowFixture {
protected:
    template <class Screen = game::GameOverUI>
    Screen* Open(engine::AdPolicy policy, int levels = 3, bool won = false, float runCoins = 37) {
        // Written before the scene is built, so whatever loads the save at start finds 1000 coins
        // and the first level.
        saves->SetString("user_data", R"({"coin":1000,"music":0,"sound":0,"level":0})");
        engine::PlatformOptions options;
        options.policy = policy;
        options.latencySeconds = 0.1f;
        options.videoSeconds = 0.5f;
        engine::Platform::Install(World(), options);
        MakeRounds(1, levels);
        MakeGameScene();
        auto* screen = Make("EndPage")->AddComponent<Screen>();
        // Both screens are reached through their common base, so the tests can use the same
        // pointer for either.
        page = screen;
        page->rewardText = Make("Reward")->AddComponent<engine::TextLabel>();
        page->adRewardText = Make("AdReward")->AddComponent<engine::TextLabel>();
        page->homeBtn = home = Make("Home")->AddComponent<engine::Button>();
        page->watchAdsBtn = video = Make("Video")->AddComponent<engine::Button>();
        // Registered under this fixture's address, the key by which TearDown removes it again.
        game::EventDispatcher::Instance().RegisterListener(game::EventID::ShowMainMenuEvent, this,
                                                            [this](game::EventParam) { ++menuShown; });
        // The order counts: the scene runs its first frames, a win then moves the game to the next
        // level, and the run's coins are set before Show works out the offer from both.
        Frames(2);
        if (won) handler->LevelWon();
        manager->Coin = runCoins;
        screen->Show();
        return screen;
    }
    void TearDown() override {
        // The listener captures the fixture, so it must not outlive it; the check covers a
        // dispatcher that is already gone.
        if (game::EventDispatcher::HasInstance())
            game::EventDispatcher::Instance().RemoveListener(game::EventID::ShowMainMenuEvent, this);
    }
    static int Coins() { return game::DataPersistenceManager::LoadCoin(); }

    game::EndPageUI* page = nullptr;
    engine::Button* home = nullptr;
    engine::Button* video = nullptr;
    int menuShown = 0;
};

TEST_F(EndPageUITest, ShowsTheShareAndItsFivefoldRevealsTheClaimAfterThreeSecondsAndPaysOnce) {
    Open(engine::AdPolicy::Succeed);
    EXPECT_EQ(page->rewardText->text, game::CurrencyManager::Convert(72));
    EXPECT_EQ(page->adRewardText->text, game::CurrencyManager::Convert(360));
    EXPECT_FALSE(home->Owner().ActiveSelf());
    EXPECT_TRUE(video->Owner().ActiveSelf());
    // 2.9 s and then 3.1 s after showing enclose the three-second reveal.
    Step(2.9f);
    EXPECT_FALSE(home->Owner().ActiveSelf());
    Step(0.2f);
    EXPECT_TRUE(home->Owner().ActiveSelf());

    home->Click();
    home->Click();
    EXPECT_EQ(Coins(), 1072);
    EXPECT_EQ(menuShown, 1);
    // Looks into the stored text itself, so the claim has to be written out and not just held in
    // memory.
    EXPECT_EQ(Saved("user_data").find("\"coin\":1072") != std::string::npos, true) << Saved("user_data");
}

TEST_F(EndPageUITest, AClaimBeforeTheRevealCancelsIt) {
    Open(engine::AdPolicy::Succeed);
    // Hide makes the claim by itself, without a click. The four seconds then pass the moment of
    // the reveal, which must not bring the button back.
    page->Hide();
    Step(4);
    EXPECT_FALSE(home->Owner().ActiveSelf());
    EXPECT_EQ(Coins(), 1072);
}

TEST_F(EndPageUITest, ACompletedVideoPaysFivefoldOnceAndReturnsToTheMenu) {
    Open(engine::AdPolicy::Succeed);
    video->Click();
    Step(2);
    EXPECT_EQ(Coins(), 1360);
    EXPECT_FALSE(video->Owner().ActiveSelf());
    EXPECT_EQ(menuShown, 1);
    // The video has already used up the claim, so this click adds nothing to 1000 + 360.
    home->Click();
    EXPECT_EQ(Coins(), 1360);
}

TEST_F(EndPageUITest, AVideosRewardComesAFewHundredthsOfASecondAfterItsSuccess) {
    Open(engine::AdPolicy::Succeed);
    video->Click();
    // The success shows up as a log line. Polling for it one frame at a time gives the moment to
    // within a frame, from which the delay below is measured.
    const auto succeeded = [this] {
        for (const std::string& line : Log().CapturedTexts())
            if (line == "ShowVideo Succ") return true;
        return false;
    };
    for (int frame = 0; frame < 600 && !succeeded(); ++frame) Frames(1);
    ASSERT_TRUE(succeeded());
    // 0.06 s is short of the 0.08 s delay and 0.09 s is past it.
    Step(0.06f);
    EXPECT_EQ(Coins(), 1000) << "0.08 s after the success, not sooner";
    Step(0.03f);
    EXPECT_EQ(Coins(), 1360);
}

TEST_F(EndPageUITest, AVideoThatFailsLeavesThePageAndBothButtonsWorking) {
    Open(engine::AdPolicy::Fail);
    video->Click();
    // Long enough for the video to fail and for the claim button to appear; the plain share is
    // still there to claim.
    Step(3.5f);
    EXPECT_EQ(Coins(), 1000);
    EXPECT_EQ(menuShown, 0);
    home->Click();
    EXPECT_EQ(Coins(), 1072);
}

TEST_F(EndPageUITest, VictoryOffersTheNextLevelsRewardAndReturnsAQuarterSecondAfterTheClaim) {
    auto* victory = Open<game::GameVictoryUI>(engine::AdPolicy::Succeed, 3, true);
    // The win has moved the game to the second level, worth 101, so the full share gives 101 + 37
    // = 138 and the video 690.
    EXPECT_EQ(victory->rewardText->text, game::CurrencyManager::Convert(138));
    EXPECT_EQ(victory->adRewardText->text, game::CurrencyManager::Convert(690));
    victory->Hide();
    victory->Hide();
    EXPECT_EQ(Coins(), 1138);  // saved at the claim, before the page goes
    // 0.2 s and then 0.3 s enclose the quarter-second wait; the second Hide must not add another
    // menu event.
    Step(0.2f);
    EXPECT_EQ(menuShown, 0);
    Step(0.1f);
    EXPECT_EQ(menuShown, 1);
}

TEST_F(EndPageUITest, AfterTheVeryLastLevelVictoryOffersTheReplayedLastLevel) {
    Open<game::GameVictoryUI>(engine::AdPolicy::Succeed, 1, true);
    // With a single level there is no next one, so its own reward is offered again: 100 + 37 =
    // 137.
    EXPECT_FLOAT_EQ(page->Reward(), 137);
}

TEST_F(EndPageUITest, ARefusedOfferPaysNothingButTheClaimStillLeavesThePage) {
    // The run's coins pull the sum far below zero, which makes the whole offer refused, the
    // level's share included.
    Open(engine::AdPolicy::Succeed, 3, false, -1e9f);
    EXPECT_EQ(page->rewardText->text, game::CurrencyManager::Convert(0));
    Step(3.1f);  // the claim button shows
    home->Click();
    EXPECT_EQ(Coins(), 1000);
    EXPECT_EQ(menuShown, 1);
}

}  // namespace
}  // namespace uitest
