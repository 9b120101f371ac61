// The in-game page's layers: each showing starts on the progress layer and listens for the boss
// battle, which swaps in the battle layer once, however often the page was shown; a hidden page
// ignores it.
#include <gtest/gtest.h>

#include <string>

#include "engine/reflect/Reflect.h"
#include "game/core/CurrencyManager.h"
#include "game/core/EventDispatcher.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/ui/PopupSettingAnimationHelper.h"
#include "engine/ui/Button.h"
#include "tests/game/ui/BattleScene.h"

namespace gametest {
namespace {

using game::EventID;

// The two layer checks ask for one layer on and the other off, so a state with both or neither
// visible fails them both.
class InGameUITest : public BattleScene {
protected:
    void StartBossBattle() { game::EventDispatcher::Instance().PostEvent(EventID::StartBossBattleEvent); }
    // Counts the handlers directly, which shows a doubled or leftover registration even when its
    // effect would not be visible.
    size_t BattleStartListeners() { return game::EventDispatcher::Instance().ListenerCount(EventID::StartBossBattleEvent); }
    bool OnBattleLayer() const { return layer->ActiveSelf() && !progressLayer->ActiveSelf(); }
    bool OnProgressLayer() const { return !layer->ActiveSelf() && progressLayer->ActiveSelf(); }
};

TEST_F(InGameUITest, ShowingStartsOnTheProgressLayerAndABossBattleSwitchesToTheBattleLayer) {
    game::InGameUI* screen = MakeScreen();
    screen->Show();
    EXPECT_TRUE(OnProgressLayer());

    // Lowered first, so that a full bar afterwards proves that the switch started the battle
    // display.
    battle->bossHealthFill->SetFillAmount(0.2f);
    StartBossBattle();
    EXPECT_TRUE(OnBattleLayer());
    EXPECT_FLOAT_EQ(battle->bossHealthFill->FillAmount(), 1) << "the battle display started";
    // A hit that produces a number shows that the display is listening to the battle.
    Hit(boss, 100);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"100"}));

    // The page is left while on the battle layer; the next showing must not keep that state.
    screen->Hide();
    screen->Show();
    EXPECT_TRUE(OnProgressLayer()) << "the next showing starts over";
}

TEST_F(InGameUITest, TheKthShowingSwitchesOnce) {
    game::InGameUI* screen = MakeScreen();
    // Repeated visits must not pile up handlers: a showing that added one without removing the
    // last would leave several here.
    for (int k = 0; k < 3; ++k) {
        screen->Show();
        screen->Hide();
    }
    screen->Show();
    // Even without a Hide in between, the second Show must not register again.
    screen->Show();  // shown again without a hiding between
    EXPECT_EQ(BattleStartListeners(), 1u);
    StartBossBattle();
    EXPECT_TRUE(OnBattleLayer());
    // If the display had been started twice, this single hit would put up two numbers.
    Hit(squad, 1);
    EXPECT_EQ(Shown().size(), 1u) << "one start of the display, so one number per hit";
}

TEST_F(InGameUITest, AHiddenPageIgnoresABossBattle) {
    game::InGameUI* screen = MakeScreen();
    screen->Show();
    screen->Hide();
    StartBossBattle();
    // Hiding leaves the progress layer active within the page, and the event must not change that.
    EXPECT_TRUE(OnProgressLayer());
    EXPECT_EQ(BattleStartListeners(), 0u);
}

TEST_F(InGameUITest, ShowingCentresTheJoystickAndFillsTheLabelsFromTheSave) {
    // The saved level counts from zero, so 2 is shown to the player as 3.
    game::DataPersistenceManager::SaveLevel(2);
    game::DataPersistenceManager::SaveCoin(1500);
    game::InGameUI* screen = MakeScreen();
    screen->levelGameText = Make("Level", progressLayer)->AddComponent<engine::TextLabel>();
    screen->coinText = Make("Coins", page)->AddComponent<engine::TextLabel>();
    screen->joystick = Make("Stick", page)->AddComponent<engine::Joystick>();
    // Pushed off centre, so that a zero afterwards can only come from the showing.
    screen->joystick->SetValue({0.5f, -0.25f});
    screen->Show();
    EXPECT_EQ(screen->joystick->Value(), glm::vec2(0));
    EXPECT_EQ(screen->levelGameText->text, "关卡 3");
    EXPECT_EQ(screen->coinText->text, game::CurrencyManager::Convert(1500));
}

// With the coin counter wired, the label shows what the counter counts: coins still flying to it
// are not shown before they land.
TEST_F(InGameUITest, TheCoinLabelLeavesOutCoinsStillOnTheirWay) {
    game::DataPersistenceManager::SaveCoin(300);
    game::InGameUI* screen = MakeScreen();
    screen->coinText = Make("Coins", page)->AddComponent<engine::TextLabel>();
    screen->coinCountingUtils = Make("CoinFlight")->AddComponent<game::CoinCountingUtils>();
    screen->coinCountingUtils->SendCoin(50);
    screen->Show();
    EXPECT_EQ(screen->coinText->text, game::CurrencyManager::Convert(300));
    EXPECT_EQ(game::DataPersistenceManager::LoadCoin(), 350);
}

// The settings button toggles its popup; showing or hiding the page folds a closed popup again
// (its closing look comes back) and leaves an open one open.
TEST_F(InGameUITest, TheSettingsButtonTogglesThePopupAndShowingKeepsAnOpenOneOpen) {
    engine::SceneObject* button = Make("Settings", page);
    button->AddComponent<engine::RectLayout>();
    auto* press = button->AddComponent<engine::Button>();
    engine::SceneObject* popupObject = Make("Popup", button);
    auto* popupRect = popupObject->AddComponent<engine::RectLayout>();
    auto* popupGroup = popupObject->AddComponent<engine::OpacityGroup>();
    auto* popup = button->AddComponent<game::PopupSettingAnimationHelper>();
    popup->popupGroup = popupGroup;
    popup->popupRect = popupRect;
    popup->duration = 0.2f;
    game::InGameUI* screen = MakeScreen();
    screen->settingsBtn = press;
    Frames(1);  // the button is wired before the first frame

    press->Click();
    EXPECT_FALSE(popup->canShow) << "opened";
    Step(0.3f);
    screen->Show();
    screen->Hide();
    Step(0.3f);
    EXPECT_FALSE(popup->canShow);
    EXPECT_TRUE(popupObject->ActiveSelf()) << "an open popup stays open across a page change";
    EXPECT_FLOAT_EQ(popupRect->LocalScale().y, 1);

    press->Click();
    Step(0.3f);
    EXPECT_TRUE(popup->canShow) << "closed";
    EXPECT_FALSE(popupObject->ActiveSelf());
    // A closed popup put back in its open look is folded again by the next showing.
    popupObject->SetActive(true);
    popupRect->SetLocalScale(glm::vec3(1));
    screen->Show();
    Step(0.3f);
    EXPECT_FALSE(popupObject->ActiveSelf());
    EXPECT_FLOAT_EQ(popupRect->LocalScale().y, game::PopupSettingAnimationHelper::kFoldedScaleY);
}

TEST_F(InGameUITest, ADestroyedScreenLeavesNoHandlerBehind) {
    game::InGameUI* screen = MakeScreen();
    screen->Show();
    engine::Destroy(page);
    // Gives the destruction a frame to complete before the handlers are counted.
    Frames(1);
    EXPECT_EQ(BattleStartListeners(), 0u);
    StartBossBattle();  // would call into the destroyed screen
}

}  // namespace
}  // namespace gametest
