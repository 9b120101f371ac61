// The shipped game scene's pages, clicked through with the pointer: the main menu, the in-game
// page, the two end pages with their rewards (claimed, or five-fold after a video) and the
// settings popup that both the main menu and the in-game page open.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentMixer.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformOptions.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/TextLabel.h"
#include "game/core/CurrencyManager.h"
#include "game/flow/GameHandler.h"
#include "game/flow/GameManager.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/squad/PlayerController.h"
#include "game/ui/LevelCompletionHandlerUI.h"
#include "game/ui/MusicManager.h"
#include "game/ui/PageContainer.h"
#include "game/ui/PopupSettingAnimationHelper.h"
#include "tests/game/GameContentFixture.h"

namespace gametest {
namespace {

using game::DataPersistenceManager;

class PageFlowContentTest : public GameContentFixture {
protected:
    // Loads the game scene with `coins` saved and the bridge stand-in answering videos by
    // `policy`, then lets the main menu come in.
    void Open(int coins, engine::AdPolicy policy = engine::AdPolicy::Succeed) {
        saves->SetString("user_data", R"({"coin":)" + std::to_string(coins) + R"(,"music":0,"sound":0,"level":0})");
        engine::PlatformOptions options;
        options.policy = policy;
        options.latencySeconds = 0.1f;
        options.videoSeconds = 0.5f;
        engine::Platform::Install(World(), options);
        engine::EmplaceCurrentService<engine::SceneManager>(World(), *assets).LoadSceneNow(1);
        Step(1);
        manager = game::GameManager::Instance();
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(PagesCanvas(), nullptr);
    }
    engine::SceneObject* Find(const std::string& path) {
        engine::SceneNode* node = PagesCanvas() ? PagesCanvas()->Find(path) : nullptr;
        EXPECT_NE(node, nullptr) << path;
        return node ? &node->Owner() : nullptr;
    }
    void TapOn(const std::string& path) {
        Tap(Find(path)->GetComponent<engine::RectLayout>()->ScreenRect().Center());
    }
    std::string Text(const std::string& path) { return Find(path)->GetComponent<engine::TextLabel>()->text; }
    // A page is up when it is drawn fully and takes presses.
    bool Up(const std::string& page) {
        const auto* group = Find(page)->GetComponent<engine::OpacityGroup>();
        return group->Alpha() == 1 && group->interactable && group->blocksInput;
    }
    bool Down(const std::string& page) {
        const auto* group = Find(page)->GetComponent<engine::OpacityGroup>();
        return group->Alpha() == 0 && !group->interactable && !group->blocksInput;
    }
    void Play() {
        TapOn("MainMenu/PlayButton");
        Step(0.5f);
    }
    // The run's coins and the reward of the level the victory page will offer.
    void WinWith(float nextReward, float runCoins) {
        game::GameHandler* handler = game::GameHandler::Instance();
        const_cast<game::Round&>(*handler->roundsData.at(0)).levelsInRound.at(1).reward = nextReward;
        manager->Coin = runCoins;
        manager->GameWon();
        Step(1.5f);  // the victory page comes 1 s after the win
    }
    void LoseWith(float levelReward, float runCoins) {
        game::GameHandler* handler = game::GameHandler::Instance();
        const_cast<game::Round&>(*handler->roundsData.at(0)).levelsInRound.at(0).reward = levelReward;
        manager->Coin = runCoins;
        manager->GameOver();
        Step(0.5f);
    }
    // What the saved record holds (the cache would answer the same from memory).
    bool SavedRecordSays(const std::string& member) { return saves->GetString("user_data").find(member) != std::string::npos; }

    game::GameManager* manager = nullptr;
};

TEST_F(PageFlowContentTest, TheMainMenuComesFirstWithTheSavedLevelAndCoins) {
    Open(1234);
    EXPECT_TRUE(Up("MainMenu"));
    for (const char* page : {"InGame", "Victory", "GameOver"}) EXPECT_TRUE(Down(page)) << page;
    EXPECT_EQ(Text("MainMenu/LevelLabel"), "关卡 1");
    EXPECT_EQ(Text("MainMenu/CoinCounter/CoinText"), game::CurrencyManager::Convert(1234));
    // The upgrade buttons have slid up from below the screen into the panel.
    EXPECT_EQ(Find("MainMenu/UpgradePanel/Power")->GetComponent<engine::RectLayout>()->anchoredPosition, glm::vec2(0));
}

TEST_F(PageFlowContentTest, AVictoryShowsTheNextRewardPlusTheRunsCoinsAndTheClaimPaysIt) {
    Open(0);
    Play();
    WinWith(100, 37);
    EXPECT_TRUE(Up("Victory"));
    EXPECT_TRUE(Find("Victory/Confetti")->ActiveSelf());
    EXPECT_EQ(Text("Victory/Popup/Reward/RewardText"), "137");
    EXPECT_EQ(Text("Victory/Popup/WatchAdsButton/AdRewardText"), "685");
    EXPECT_FALSE(Find("Victory/Popup/ClaimButton")->ActiveSelf());
    Step(3);
    ASSERT_TRUE(Find("Victory/Popup/ClaimButton")->ActiveSelf()) << "the claim shows after 3 s";

    TapOn("Victory/Popup/ClaimButton");
    EXPECT_EQ(DataPersistenceManager::LoadCoin(), 137) << "saved before the page goes";
    TapOn("Victory/Popup/ClaimButton");  // a second press while the page is still there
    Step(1);
    EXPECT_EQ(DataPersistenceManager::LoadCoin(), 137) << "a double press pays once";
    EXPECT_TRUE(Down("Victory"));
    EXPECT_TRUE(Up("MainMenu"));
    EXPECT_EQ(Text("MainMenu/LevelLabel"), "关卡 2");
    EXPECT_EQ(Text("MainMenu/CoinCounter/CoinText"), "137");
}

TEST_F(PageFlowContentTest, AGameOverPaysItsShareAndTheLevelIsPlayedAgain) {
    Open(0);
    Play();
    LoseWith(100, 37);
    EXPECT_TRUE(Up("GameOver"));
    EXPECT_TRUE(Down("InGame"));
    EXPECT_EQ(Text("GameOver/Panel/Reward/RewardText"), "72");
    EXPECT_EQ(Text("GameOver/Panel/WatchAdsButton/AdRewardText"), "360");
    Step(3);
    TapOn("GameOver/Panel/ClaimButton");
    TapOn("GameOver/Panel/ClaimButton");
    EXPECT_EQ(DataPersistenceManager::LoadCoin(), 72);
    Step(1);
    EXPECT_TRUE(Up("MainMenu"));
    EXPECT_EQ(Text("MainMenu/LevelLabel"), "关卡 1");
}

// Back to the menu from either end page, the squad far down the old track: whenever any of the
// world shows through the screen cover, the camera is where it was at the claim or already at
// the menu's framing of the new level (no frame along the old track or through a wall), and no
// two pages show at once.
class ReturnToMenuTest : public PageFlowContentTest, public testing::WithParamInterface<bool> {};

TEST_P(ReturnToMenuTest, TheViewCutsToTheNewLevelBehindTheCover) {
    const bool won = GetParam();
    Open(0);
    Play();
    TapOn("InGame/TapToStart");
    engine::SceneObject* leader = engine::FindWithTag("Player");
    leader->Node().SetPosition({0, 0, 120});
    Step(1);
    if (won) {
        leader->GetComponent<game::PlayerController>()->StartBattle(leader->Node().Position());
        WinWith(100, 0);
    } else {
        LoseWith(100, 0);
    }
    Step(3.5f);
    const engine::SceneNode& camera = engine::FindWithTag("MainCamera")->Node();
    const glm::vec3 atClaim = camera.Position();
    ASSERT_GT(atClaim.z, 80) << "the camera looks at the far end of the old track";
    const std::string endPage = won ? "Victory" : "GameOver";
    TapOn(endPage + (won ? "/Popup/ClaimButton" : "/Panel/ClaimButton"));

    const auto* cover = Find("ScreenCover")->GetComponent<engine::OpacityGroup>();
    auto alpha = [&](const std::string& page) { return Find(page)->GetComponent<engine::OpacityGroup>()->Alpha(); };
    std::vector<std::pair<float, glm::vec3>> seen;  // cover alpha and camera position, frame by frame
    bool covered = false;
    for (int frame = 0; frame < 150; ++frame) {
        Frames(1);
        covered = covered || cover->Alpha() == 1;
        seen.emplace_back(cover->Alpha(), camera.Position());
        if (cover->Alpha() < 1) {
            EXPECT_FALSE(alpha(endPage) > 0 && alpha("MainMenu") > 0) << "frame " << frame << ": two pages show at once";
        }
    }
    EXPECT_TRUE(covered);
    EXPECT_EQ(cover->Alpha(), 0) << "the cover is gone again";
    EXPECT_TRUE(Up("MainMenu"));
    const glm::vec3 menuView = camera.Position();
    EXPECT_LT(menuView.z, 10) << "the menu frames the start of the new level";
    for (size_t frame = 0; frame < seen.size(); ++frame) {
        const auto& [coverAlpha, position] = seen[frame];
        if (coverAlpha == 1) continue;
        const bool atOld = glm::distance(position, atClaim) < 0.5f;
        const bool atMenu = glm::distance(position, menuView) < 0.5f;
        EXPECT_TRUE(atOld || atMenu) << "frame " << frame << ": the camera shows z " << position.z << " through a cover of "
                                     << coverAlpha;
    }
}

INSTANTIATE_TEST_SUITE_P(EndPages, ReturnToMenuTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Victory" : "GameOver"; });

// The video button pays five-fold only for a completed video; otherwise the page stays and both
// buttons keep working.
struct VideoCase {
    engine::AdPolicy policy;
    int coins;
    bool backOnTheMenu;
};
void PrintTo(const VideoCase& c, std::ostream* out) { *out << engine::AdPolicyName(c.policy); }
class EndPageVideoTest : public PageFlowContentTest, public testing::WithParamInterface<VideoCase> {};

TEST_P(EndPageVideoTest, OnlyACompletedVideoPaysFiveFold) {
    Open(0, GetParam().policy);
    Play();
    LoseWith(100, 37);
    TapOn("GameOver/Panel/WatchAdsButton");
    Step(1.5f);
    EXPECT_EQ(DataPersistenceManager::LoadCoin(), GetParam().coins);
    EXPECT_EQ(Up("MainMenu"), GetParam().backOnTheMenu);
    EXPECT_EQ(Up("GameOver"), !GetParam().backOnTheMenu);
    if (GetParam().backOnTheMenu) return;
    Step(2);
    TapOn("GameOver/Panel/ClaimButton");
    EXPECT_EQ(DataPersistenceManager::LoadCoin(), 72) << "the claim still works";
}

INSTANTIATE_TEST_SUITE_P(Results, EndPageVideoTest,
                         testing::Values(VideoCase{engine::AdPolicy::Succeed, 360, true},
                                         VideoCase{engine::AdPolicy::Fail, 0, false},
                                         VideoCase{engine::AdPolicy::Close, 0, false}),
                         [](const auto& info) { return std::string(engine::AdPolicyName(info.param.policy)); });

TEST_F(PageFlowContentTest, ACompletedVideoOnTheVictoryPagePaysFiveFold) {
    Open(0);
    Play();
    WinWith(100, 37);
    TapOn("Victory/Popup/WatchAdsButton");
    Step(1.5f);
    EXPECT_EQ(DataPersistenceManager::LoadCoin(), 685);
    EXPECT_TRUE(Up("MainMenu"));
    EXPECT_EQ(Text("MainMenu/LevelLabel"), "关卡 2");
}

// The settings popup: the main menu's button clicks and opens it, the music toggle mutes and
// saves; the in-game page's own popup shows the saved setting, and the main menu's open popup
// stays open across the page change.
TEST_F(PageFlowContentTest, TheSettingsPopupTogglesSavesAndSurvivesAPageChange) {
    Open(0);
    engine::SilentMixer& mixer = *engine::AudioSystem::Current().Recorder();
    mixer.ClearEvents();
    TapOn("MainMenu/SettingsButton");
    ASSERT_FALSE(mixer.Events().empty());
    EXPECT_EQ(mixer.Events().front().clip->Path(), "audio/ButtonClick.json") << "the menu's button clicks";
    Step(0.5f);
    auto* menuPopup = Find("MainMenu/SettingsButton")->GetComponent<game::PopupSettingAnimationHelper>();
    ASSERT_FALSE(menuPopup->canShow) << "open";
    EXPECT_EQ(Find("MainMenu/SettingsButton/Icon")->GetComponent<engine::Image>()->icon, "close");

    TapOn("MainMenu/SettingsButton/Popup/Music");
    EXPECT_EQ(DataPersistenceManager::LoadSettingMusic(), 1);
    EXPECT_TRUE(SavedRecordSays(R"("music":1)"));
    EXPECT_TRUE(Find("MainMenu/SettingsButton/Popup/Music/Muted")->ActiveSelf());
    EXPECT_TRUE(engine::FindObjectOfType<game::MusicManager>()->mute);

    Play();
    EXPECT_FALSE(menuPopup->canShow) << "an open popup stays open when its page goes";
    EXPECT_TRUE(Find("InGame/SettingsButton/Popup/Music/Muted")->ActiveSelf()) << "the in-game page loads the saved setting";
    EXPECT_FALSE(Find("InGame/SettingsButton/Popup/Sound/Muted")->ActiveSelf());

    mixer.ClearEvents();
    TapOn("InGame/SettingsButton");
    Step(0.5f);
    EXPECT_TRUE(mixer.Events().empty()) << "the in-game button opens without a click";
    EXPECT_FALSE(Find("InGame/SettingsButton")->GetComponent<game::PopupSettingAnimationHelper>()->canShow);
    TapOn("InGame/SettingsButton/Popup/Music");
    EXPECT_EQ(DataPersistenceManager::LoadSettingMusic(), 0);
    EXPECT_TRUE(SavedRecordSays(R"("music":0)"));
    EXPECT_FALSE(engine::FindObjectOfType<game::MusicManager>()->mute);
    EXPECT_EQ(manager->ActiveState, game::GameState::Start) << "presses on the popup do not start the run";
}

// A finger that opens the settings during a run rolls a little on the gear: that is the button's
// press, not a swipe. The same slide on the open track steers.
TEST_F(PageFlowContentTest, APressOnTheInGameSettingsButtonOpensItWithoutSteeringTheSquad) {
    Open(0);
    Play();
    TapOn("InGame/TapToStart");
    ASSERT_EQ(manager->ActiveState, game::GameState::Playing);
    Step(0.5f);
    engine::SceneObject* leader = engine::FindWithTag("Player");
    const float x = leader->Node().Position().x;

    const engine::UiRect gear = Find("InGame/SettingsButton")->GetComponent<engine::RectLayout>()->ScreenRect();
    const float y = gear.Center().y;
    Swipe({gear.min.x + 10, y}, {gear.max.x - 10, y}, 0.2f);
    Step(0.5f);
    EXPECT_FALSE(Find("InGame/SettingsButton")->GetComponent<game::PopupSettingAnimationHelper>()->canShow) << "open";
    EXPECT_FLOAT_EQ(leader->Node().Position().x, x);
    TapOn("InGame/SettingsButton");  // closed again: the run goes on
    Step(0.5f);

    Swipe({500, 700}, {500 + gear.Size().x - 20, 700}, 0.2f);
    Step(0.2f);
    EXPECT_GT(leader->Node().Position().x, x + 0.2f) << "a slide on the track steers";
}

// The in-game settings popup stops the run while it is open (the squad does not march on under
// it) and the run goes on when it closes; the menu's popup stops nothing.
TEST_F(PageFlowContentTest, TheInGameSettingsPopupPausesTheRunUntilItCloses) {
    Open(0);
    TapOn("MainMenu/SettingsButton");
    Step(0.5f);
    EXPECT_EQ(engine::Time::TimeScale(), 1) << "the menu's popup pauses nothing";
    TapOn("MainMenu/SettingsButton");
    Play();
    TapOn("InGame/TapToStart");
    Step(0.5f);
    const engine::SceneNode& leader = engine::FindWithTag("Player")->Node();
    auto* popup = Find("InGame/SettingsButton")->GetComponent<game::PopupSettingAnimationHelper>();

    TapOn("InGame/SettingsButton");
    const float z = leader.Position().z;
    Step(1);
    ASSERT_FALSE(popup->canShow) << "open";
    EXPECT_EQ(Find("InGame/SettingsButton/Popup")->Node().LocalScale().y, 1) << "it unfolds on a stopped clock";
    EXPECT_TRUE(Find("InGame/SettingsButton/Popup")->GetComponent<engine::OpacityGroup>()->interactable);
    EXPECT_EQ(leader.Position().z, z) << "the squad waits under the popup";
    EXPECT_EQ(manager->ActiveState, game::GameState::Playing);

    TapOn("InGame/SettingsButton");
    Step(0.5f);
    EXPECT_TRUE(popup->canShow) << "closed";
    EXPECT_FALSE(Find("InGame/SettingsButton/Popup")->ActiveSelf()) << "it folds away on real time";
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_GT(leader.Position().z, z + 1) << "the run goes on";
}

// Main menu, play, tap to start, a win, the claim, and back on the main menu one level on, with
// the round's progress moved one marker.
TEST_F(PageFlowContentTest, TheWholeLoopComesBackToTheMenuOneLevelOn) {
    Open(0);
    auto* progress = Find("InGame/ProgressLayer/RoundProgress")->GetComponent<game::LevelCompletionHandlerUI>();
    ASSERT_EQ(progress->milestoneInfos.size(), 5u);
    EXPECT_FLOAT_EQ(progress->fillBar->FillAmount(), 0);
    EXPECT_FLOAT_EQ(Find("InGame/ProgressLayer/RoundProgress/Marker1")->Node().LocalScale().x, 1.2f);

    Play();
    EXPECT_TRUE(Up("InGame"));
    EXPECT_TRUE(Down("MainMenu"));
    EXPECT_EQ(Text("InGame/ProgressLayer/LevelLabel"), "关卡 1");
    EXPECT_TRUE(Find("InGame/TapToStart/FirstLevelHints")->ActiveSelf()) << "the steering hints on the first level";
    TapOn("InGame/TapToStart");
    EXPECT_EQ(manager->ActiveState, game::GameState::Playing);
    EXPECT_FALSE(Find("InGame/TapToStart")->ActiveSelf());
    Step(1);
    // A run is won in the final area, where the squad has stopped to fight.
    engine::SceneObject* leader = engine::FindWithTag("Player");
    leader->GetComponent<game::PlayerController>()->StartBattle(leader->Node().Position());
    manager->GameWon();
    Step(4.5f);
    TapOn("Victory/Popup/ClaimButton");
    Step(1);
    EXPECT_TRUE(Up("MainMenu"));
    EXPECT_EQ(Text("MainMenu/LevelLabel"), "关卡 2");
    EXPECT_EQ(Text("MainMenu/CoinCounter/CoinText"), std::to_string(DataPersistenceManager::LoadCoin()));
    EXPECT_GE(DataPersistenceManager::LoadCoin(), 125) << "the second level's reward";
    EXPECT_TRUE(Find("InGame/ProgressLayer/RoundProgress/Marker1/Done")->ActiveSelf());
    EXPECT_FLOAT_EQ(Find("InGame/ProgressLayer/RoundProgress/Marker2")->Node().LocalScale().x, 1.2f);
    EXPECT_FLOAT_EQ(progress->fillBar->FillAmount(), 0.2f);

    Play();
    EXPECT_TRUE(Up("InGame"));
    EXPECT_TRUE(Find("InGame/TapToStart")->ActiveSelf()) << "the tap to start is back";
    EXPECT_EQ(Text("InGame/ProgressLayer/LevelLabel"), "关卡 2");
    EXPECT_FALSE(Find("InGame/TapToStart/FirstLevelHints")->ActiveSelf());
    EXPECT_TRUE(Find("InGame/TapToStart/Hint")->ActiveSelf()) << "the tap to start still says what to do";
}

}  // namespace
}  // namespace gametest
