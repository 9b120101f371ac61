// The shipped main menu's upgrade panel, pressed with the pointer: a purchase with coins pays
// the truncated price once and raises the stat and the squad, one without enough coins goes
// through a rewarded video (granted on its success only, once however often the button is
// pressed meanwhile), and a stat at the end of its table is not sold.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentMixer.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformOptions.h"
#include "engine/platform/PlatformService.h"
#include "engine/platform/PublisherBridge.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/TextLabel.h"
#include "game/core/CurrencyManager.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/squad/MilitaryUnitManager.h"
#include "game/stats/GameData.h"
#include "game/stats/PlayerStat.h"
#include "game/ui/StatUpgradeSystemUI.h"
#include "tests/game/GameContentFixture.h"

// Test lists and CTest names show a policy by its name, not its bytes (found by argument lookup).
namespace engine {
inline void PrintTo(AdPolicy policy, std::ostream* out) { *out << AdPolicyName(policy); }
}  // namespace engine

namespace gametest {
namespace {

using game::DataPersistenceManager;
using game::StatType;

// A snapshot of what one button shows, so that a single EXPECT_EQ covers both texts and both
// icons. The defaulted comparison checks all four members.
struct Face {
    std::string level, price;
    bool coinShown = false, adsShown = false;
    bool operator==(const Face&) const = default;
};
// GoogleTest prints a mismatch through this operator, which must stay in Face's namespace to be
// found. A fresh Power button reads "{攻击: 10 | 60 coin 1 ads 0}".
std::ostream& operator<<(std::ostream& out, const Face& f) {
    return out << "{" << f.level << " | " << f.price << " coin " << f.coinShown << " ads " << f.adsShown << "}";
}

// Loading is left to Open() rather than done in SetUp(), because the tests need different saves
// and video policies in place before the scene exists.
class UpgradePanelContentTest : public GameContentFixture {
protected:
    // Loads the game scene with `coins` saved (and any upgrade levels given) and the bridge
    // stand-in answering by `policy` within a second.
    void Open(int coins, engine::AdPolicy policy = engine::AdPolicy::Succeed, int powerLevel = 0, int criticalLevel = 0,
              int armySizeLevel = 0) {
        // The records must be written before the scene is loaded below, so that the panel's first
        // labels already reflect these coins and levels.
        saves->SetString("user_data", R"({"coin":)" + std::to_string(coins) + R"(,"music":0,"sound":0,"level":0})");
        saves->SetString("user_state_data", R"({"levelEntity":0,"powerLevel":)" + std::to_string(powerLevel) +
                                                R"(,"criticalLevel":)" + std::to_string(criticalLevel) +
                                                R"(,"armySizeLevel":)" + std::to_string(armySizeLevel) + "}");
        engine::PlatformOptions options;
        options.policy = policy;
        options.latencySeconds = 0.1f;
        // Read here once, so a test that wants another video length sets `videoSeconds` before
        // calling Open().
        options.videoSeconds = videoSeconds;
        engine::Platform::Install(World(), options);
        engine::EmplaceCurrentService<engine::SceneManager>(World(), *assets).LoadSceneNow(1);
        Step(1);  // the menu has faded in and its buttons have slid up into place
        engine::SceneNode* panelNode = PagesCanvas() ? PagesCanvas()->Find("MainMenu") : nullptr;
        ASSERT_NE(panelNode, nullptr);
        panel = panelNode->Owner().GetComponent<game::StatUpgradeSystemUI>();
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(panel->owner.Get(), nullptr) << "the panel found the leader's stats";
    }
    // The panel's `commands` list is indexed by the numeric value of StatType; at() throws if the
    // list is too short instead of reading past its end.
    engine::SceneObject* Button(StatType stat) { return panel->commands.at(size_t(stat)).Get(); }
    // Goes through pointer input at the button's centre, so the layout and the hit test are
    // covered too. Tests that need several presses within one frame call HandleUpgradeButtonPress
    // directly.
    void Press(StatType stat) { Tap(Button(stat)->GetComponent<engine::RectLayout>()->ScreenRect().Center()); }
    // Looks the children up by name, so renaming LevelText, PriceText, Coin or Ads in the content
    // breaks these tests.
    Face FaceOf(StatType stat) {
        engine::SceneNode& node = Button(stat)->Node();
        return {node.Find("LevelText")->Owner().GetComponent<engine::TextLabel>()->text,
                node.Find("PriceText")->Owner().GetComponent<engine::TextLabel>()->text,
                node.Find("Coin")->Owner().ActiveSelf(), node.Find("Ads")->Owner().ActiveSelf()};
    }
    float Value(StatType stat) { return panel->owner->StatSystem->GetStatAt(stat); }
    int Soldiers() { return engine::FindWithTag("Player")->GetComponent<game::MilitaryUnitManager>()->TroopCount(); }
    // Counts requests made to the bridge, whatever came of them: a failed, closed or still playing
    // video counts as well.
    size_t Videos() { return engine::Platform::Service().Bridge().CallCount(engine::BridgeMethod::ShowVideo); }
    std::string CoinLabel() { return panel->coinText->text; }
    // Keeps just the two info lines that mark a video's success and the grant of its reward, in
    // logged order, so other log output cannot disturb the comparisons.
    std::vector<std::string> InfoLines() {
        std::vector<std::string> lines;
        for (const engine::LogLine& line : Log().Captured())
            if (line.level == engine::LogLevel::Info && (line.text == "ShowVideo Succ" || line.text == "Check is here"))
                lines.push_back(line.text);
        return lines;
    }

    game::StatUpgradeSystemUI* panel = nullptr;
    float videoSeconds = 0.5f;  // how long the stand-in's video plays before its SUCC
};

TEST_F(UpgradePanelContentTest, AFreshSaveShowsEachStatWithItsPriceOrTheVideo) {
    Open(150);
    EXPECT_EQ(CoinLabel(), "150");
    // 150 coins cover all three first prices (60, 100 and 80), so no button falls back to the
    // video.
    EXPECT_EQ(FaceOf(StatType::Power), (Face{"攻击: 10", "60", true, false}));
    EXPECT_EQ(FaceOf(StatType::ArmySize), (Face{"人数: 3", "100", true, false}));
    EXPECT_EQ(FaceOf(StatType::Critical), (Face{"伤害: 5%", "80", true, false}));
}

TEST_F(UpgradePanelContentTest, BuyingWithCoinsPaysOnceRaisesTheStatAndRebuildsEveryLabel) {
    Open(150);
    Press(StatType::Power);
    // 150 - 60 leaves 90, which still covers Critical at 80 but no longer ArmySize at 100. One
    // purchase can therefore change the face of a button that was not pressed, which is why the
    // other two are checked as well.
    EXPECT_EQ(DataPersistenceManager::LoadCoin(), 90);
    EXPECT_EQ(DataPersistenceManager::LoadPowerLevel(), 1);
    EXPECT_FLOAT_EQ(Value(StatType::Power), 12.5f);
    EXPECT_EQ(FaceOf(StatType::Power), (Face{"攻击: 12.5", "70", true, false}));
    EXPECT_EQ(FaceOf(StatType::ArmySize), (Face{"人数: 3", "免费", false, true})) << "100 > 90 coins left";
    EXPECT_EQ(FaceOf(StatType::Critical), (Face{"伤害: 5%", "80", true, false}));
    // The saved amount changes at once but the coin label counts towards it, so time has to pass
    // before the label is read.
    Step(0.6f);
    EXPECT_EQ(CoinLabel(), "90") << "the counter rolled down";
    EXPECT_EQ(Videos(), 0u);

    const int before = Soldiers();
    // Sets the saved coins to exactly the price. The button last offered the video, yet the press
    // must go by the coins held now.
    DataPersistenceManager::SaveCoin(100);
    Press(StatType::ArmySize);
    EXPECT_EQ(DataPersistenceManager::LoadCoin(), 0) << "coins equal to the price buy it";
    EXPECT_EQ(DataPersistenceManager::LoadArmySizeLevel(), 1);
    EXPECT_EQ(Soldiers(), before + 1);
    EXPECT_EQ(FaceOf(StatType::ArmySize).level, "人数: 4");
}

TEST_F(UpgradePanelContentTest, TheUpgradeThatBringsEveryStatToTheMilestoneRaisesTheRankOnce) {
    // Power and ArmySize start at 4 and Critical at 3, so a single Critical upgrade brings the
    // lowest stat up to 4 and completes the milestone.
    Open(10000, engine::AdPolicy::Succeed, 4, 3, 4);
    game::PlayerStat* stats = panel->owner.Get();
    ASSERT_EQ(stats->Level(), 0);
    Press(StatType::Critical);
    EXPECT_EQ(stats->Level(), 1);
    EXPECT_EQ(DataPersistenceManager::LoadLevelEntity(), 1);
    // Power goes on from 4 to 5 while the others stay at 4, which must not count as a second
    // milestone.
    Press(StatType::Power);
    EXPECT_EQ(stats->Level(), 1) << "the next milestone needs every stat at 9";
    const auto& lines = Log().CapturedTexts();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Level up! Current level: 1"), 1);
}

TEST_F(UpgradePanelContentTest, APriceIsComparedWholeAndPaidTruncated) {
    Open(100);
    // The game holds this table as const; the cast lets the test put fractional prices into it.
    // Row 1 is the price of going from level 0 to level 1.
    auto& table = const_cast<game::StatsUpgradeData&>(*game::GameData::Instance()->StatsUpgradeData);
    table.Power[1].price = 99.9f;
    table.Critical[1].price = 100.5f;
    // The labels were built from the old prices during Open(), so they have to be rebuilt before
    // they are read.
    panel->Refresh();
    EXPECT_EQ(FaceOf(StatType::Critical).price, "免费") << "100.5 is more than 100";
    Press(StatType::Power);
    // 99.9 is within 100 coins and is paid as 99, leaving 1. Critical's 100.5 would also become
    // 100 if it were truncated before the comparison, and would then wrongly look affordable.
    EXPECT_EQ(DataPersistenceManager::LoadCoin(), 1);
    EXPECT_EQ(DataPersistenceManager::LoadPowerLevel(), 1);
}

TEST_F(UpgradePanelContentTest, TwoPressesInOneFrameBuyOnce) {
    Open(1000);
    // Direct calls, so that no frame passes between them. The first pays 60 of 1000; the second is
    // ignored, and so is the one for Critical, which shows that the limit belongs to the panel and
    // not to a single stat.
    panel->HandleUpgradeButtonPress(StatType::Power);
    panel->HandleUpgradeButtonPress(StatType::Power);
    panel->HandleUpgradeButtonPress(StatType::Critical);
    EXPECT_EQ(DataPersistenceManager::LoadCoin(), 940);
    EXPECT_EQ(DataPersistenceManager::LoadPowerLevel(), 1);
    EXPECT_EQ(DataPersistenceManager::LoadCriticalLevel(), 0);
    // A new frame lifts the limit, and the second Power level costs 70: 940 - 70 = 870.
    Frames(1);
    panel->HandleUpgradeButtonPress(StatType::Power);
    EXPECT_EQ(DataPersistenceManager::LoadPowerLevel(), 2) << "the next frame buys again";
    EXPECT_EQ(DataPersistenceManager::LoadCoin(), 870);
}

TEST_F(UpgradePanelContentTest, OneCoinShortAVideoGrantsTheLevelOnceAfterItsSuccess) {
    Open(99);
    ASSERT_EQ(FaceOf(StatType::ArmySize), (Face{"人数: 3", "免费", false, true}));
    const int before = Soldiers();
    // Standard output is captured just to keep it out of the test's own; the text is thrown away
    // below and the checks read the log instead. GoogleTest allows one such capture at a time, so
    // each needs its matching Get call.
    testing::internal::CaptureStdout();
    Press(StatType::ArmySize);
    Press(StatType::ArmySize);  // while the answer is pending
    // 99 coins would pay for Power at 60, so an unchanged Power level and coin count below show
    // that a pending video blocks coin purchases too.
    Press(StatType::Power);     // another stat: must not take over the pending reward
    EXPECT_EQ(Videos(), 1u);
    EXPECT_TRUE(panel->IsVideoPending());
    // Long enough for the 0.1 s latency, the 0.5 s video and the short delay before the reward.
    Step(1.5f);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(InfoLines(), (std::vector<std::string>{"ShowVideo Succ", "Check is here"}));
    EXPECT_EQ(DataPersistenceManager::LoadArmySizeLevel(), 1);
    EXPECT_EQ(DataPersistenceManager::LoadPowerLevel(), 0);
    EXPECT_EQ(DataPersistenceManager::LoadCoin(), 99) << "a video costs no coins";
    EXPECT_EQ(Soldiers(), before + 1);
    EXPECT_FALSE(panel->IsVideoPending());
}

TEST_F(UpgradePanelContentTest, AVideoThatShowsAndFallsSilentFreesTheButtonsAfterABoundedWait) {
    // Must come before Open(), which copies it into the platform options.
    videoSeconds = 1e6f;  // SHOW, then nothing for as long as the test runs
    Open(10);
    Press(StatType::Critical);
    // Stops one second short of the limit; the 1.5 s step further down then crosses it.
    Step(game::StatUpgradeSystemUI::kVideoSilenceSeconds - 1);
    EXPECT_TRUE(panel->IsVideoPending());
    Press(StatType::Critical);
    EXPECT_EQ(Videos(), 1u) << "still waiting for the shown video";
    Step(1.5f);
    EXPECT_FALSE(panel->IsVideoPending());
    const auto& lines = Log().CapturedTexts();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("reported nothing more") != std::string::npos; }),
              1);
    // A new request shows that the button works again, and the level still at 0 shows that the
    // silent video earned nothing.
    Press(StatType::Critical);
    EXPECT_EQ(Videos(), 2u);
    EXPECT_EQ(DataPersistenceManager::LoadCriticalLevel(), 0);
}

TEST_F(UpgradePanelContentTest, AVideosRewardComesAFewHundredthsOfASecondAfterItsSuccess) {
    Open(10);
    testing::internal::CaptureStdout();
    Press(StatType::Power);
    // Advances frame by frame to stop right at the success line, since the delay is measured from
    // there; 600 frames bound the loop if it never comes.
    for (int frame = 0; frame < 600 && InfoLines().empty(); ++frame) Frames(1);
    ASSERT_EQ(InfoLines(), (std::vector<std::string>{"ShowVideo Succ"}));
    // 0.06 s is still short of the 0.08 s delay, and the next 0.03 s brings the total to 0.09 s,
    // just past it.
    Step(0.06f);
    EXPECT_EQ(DataPersistenceManager::LoadPowerLevel(), 0) << "0.08 s after the success, not sooner";
    Step(0.03f);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(DataPersistenceManager::LoadPowerLevel(), 1);
}

TEST_F(UpgradePanelContentTest, EachStatPlaysItsOwnUpgradeClick) {
    Open(100000);
    const struct {
        StatType stat;
        const char* clip;
    } cases[] = {{StatType::Power, "audio/Upgrade1.json"},
                 {StatType::ArmySize, "audio/Upgrade3.json"},
                 {StatType::Critical, "audio/Upgrade2.json"}};
    engine::SilentMixer* mixer = engine::AudioSystem::Current().Recorder();
    ASSERT_NE(mixer, nullptr);
    for (const auto& c : cases) {
        Frames(1);  // one purchase a frame
        // Cleared right before the press, so the events read below belong to this stat alone.
        mixer->ClearEvents();
        Press(c.stat);
        std::vector<std::string> clicks;
        // Other sounds may play during the press, so the events are narrowed to upgrade clips.
        // Comparing the whole list then also catches a click played twice.
        for (const engine::MixerEvent& event : mixer->Events())
            if (event.kind == engine::MixerEventKind::Play && event.clip &&
                event.clip->Path().find("audio/Upgrade") != std::string::npos)
                clicks.push_back(event.clip->Path());
        EXPECT_EQ(clicks, std::vector<std::string>{c.clip}) << int(c.stat);
    }
}

// Adds the parameter by WithParamInterface because the fixture is already a GoogleTest test;
// TestWithParam would bring in a second testing::Test base.
class UnsuccessfulVideoTest : public UpgradePanelContentTest, public testing::WithParamInterface<engine::AdPolicy> {};

TEST_P(UnsuccessfulVideoTest, GrantsNothingAndLeavesTheButtonAskingAgain) {
    Open(10, GetParam());
    testing::internal::CaptureStdout();
    Press(StatType::Critical);
    Step(1.5f);
    EXPECT_FALSE(panel->IsVideoPending());
    // The second press is the real check that the first attempt left no pending state behind: it
    // must reach the bridge again, making two requests.
    Press(StatType::Critical);
    Step(1.5f);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(Videos(), 2u);
    EXPECT_EQ(DataPersistenceManager::LoadCriticalLevel(), 0);
    EXPECT_EQ(DataPersistenceManager::LoadCoin(), 10);
    EXPECT_TRUE(InfoLines().empty());
}

// The policy's name becomes part of the test name, so it has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(FailedOrClosed, UnsuccessfulVideoTest,
                         testing::Values(engine::AdPolicy::Fail, engine::AdPolicy::Close),
                         [](const auto& info) { return std::string(engine::AdPolicyName(info.param)); });

TEST_F(UpgradePanelContentTest, AStatAtTheLastLevelShowsTheMaximumAndIsNotSold) {
    Open(100000, engine::AdPolicy::Succeed, 29);
    // Level 29 gives 10 + 29 * 2.5 = 82.5. With 100000 coins at hand, the refusal cannot come from
    // a lack of money.
    EXPECT_EQ(FaceOf(StatType::Power), (Face{"攻击: 82.5", "已满级", false, false}));
    Press(StatType::Power);
    // Gives a late purchase or a video reward time to show up before the absence of both is
    // checked.
    Step(1.0f);
    EXPECT_EQ(DataPersistenceManager::LoadCoin(), 100000);
    EXPECT_EQ(DataPersistenceManager::LoadPowerLevel(), 29);
    EXPECT_EQ(Videos(), 0u);
}

// The buttons are solid (nothing of the world shows through them), and "已满级", with no icon
// beside it, stands in the middle of its button where a price stands beside the coin.
TEST_F(UpgradePanelContentTest, TheButtonsAreOpaqueAndTheMaximumIsCentred) {
    Open(100000, engine::AdPolicy::Succeed, 29);
    const auto centreX = [](engine::SceneNode& node) {
        return node.Owner().GetComponent<engine::RectLayout>()->ScreenRect().Center().x;
    };
    for (const StatType stat : {StatType::Power, StatType::ArmySize, StatType::Critical})
        EXPECT_EQ(Button(stat)->GetComponent<engine::Image>()->color.a, 1) << int(stat);
    // Power is at its maximum here while ArmySize still has a price, so one scene shows both
    // placements: centred to within half a unit, and more than 5 units right of centre.
    engine::SceneNode& maxed = Button(StatType::Power)->Node();
    EXPECT_NEAR(centreX(*maxed.Find("PriceText")), centreX(maxed), 0.5f);
    engine::SceneNode& priced = Button(StatType::ArmySize)->Node();
    EXPECT_GT(centreX(*priced.Find("PriceText")), centreX(priced) + 5) << "a price keeps its place beside the coin";
}

}  // namespace
}  // namespace gametest
