// The main menu's screen: its buttons are wired before the first frame, the play button starts
// the game once per showing, the settings button clicks and then toggles the popup, and a
// reload fills the labels and applies the saved audio settings.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/reflect/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/TextLabel.h"
#include "game/core/CurrencyManager.h"
#include "game/flow/GameManager.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/ui/AudioSettingsUI.h"
#include "game/ui/MainMenuUI.h"
#include "game/ui/PopupSettingAnimationHelper.h"
#include "tests/game/ui/AudioManagersFixture.h"

namespace uitest {
namespace {

using game::DataPersistenceManager;

// Builds the menu by hand: a play button, and a settings button that carries both the popup's
// helper and the audio settings, with the popup and its two audio buttons beneath it. Every
// reference is set before the first frame, in which the screen connects its buttons. The base
// fixture supplies the sound managers and the mixer whose events the tests read.
class MainMenuUITest : public AudioManagersTest {
protected:
    MainMenuUITest() {
        engine::SceneObject* menu = Make("MainMenu");
        play = Make("Play", menu)->AddComponent<engine::Button>();
        engine::SceneObject* settingsObject = Make("Settings", menu);
        settingsObject->AddComponent<engine::RectLayout>();
        settings = settingsObject->AddComponent<engine::Button>();
        engine::SceneObject* popupObject = Make("Popup", settingsObject);
        popupObject->AddComponent<engine::RectLayout>();
        popup = settingsObject->AddComponent<game::PopupSettingAnimationHelper>();
        popup->popupGroup = popupObject->AddComponent<engine::OpacityGroup>();
        popup->popupRect = popupObject->GetComponent<engine::RectLayout>();
        popup->duration = 0.2f;
        audio = settingsObject->AddComponent<game::AudioSettingsUI>();
        audio->musicBtn = Make("Music", popupObject)->AddComponent<engine::Button>();
        audio->soundBtn = Make("Sound", popupObject)->AddComponent<engine::Button>();
        audio->musicMute = Make("MusicMute", &audio->musicBtn->Owner())->AddComponent<engine::Image>();
        audio->SoundMute = Make("SoundMute", &audio->soundBtn->Owner())->AddComponent<engine::Image>();
        screen = menu->AddComponent<game::MainMenuUI>();
        screen->playingBtn = play;
        screen->settingsBtn = settings;
        screen->levelGameText = Make("Level", menu)->AddComponent<engine::TextLabel>();
        screen->moneyText = Make("Coins", menu)->AddComponent<engine::TextLabel>();
        Frames(1);
        // Drops whatever was played during start-up, so Heard lists just the sounds of the test's
        // own clicks.
        Mixer().ClearEvents();
    }
    long Starts() {
        const auto& lines = Log().CapturedTexts();
        // Counts from the beginning of the test, so a second start makes it 2 rather than 1 again.
        return std::count(lines.begin(), lines.end(), "game state: Start");
    }

    engine::Button* play = nullptr;
    engine::Button* settings = nullptr;
    game::PopupSettingAnimationHelper* popup = nullptr;
    game::AudioSettingsUI* audio = nullptr;
    game::MainMenuUI* screen = nullptr;
};

TEST_F(MainMenuUITest, PlayStartsTheGameOncePerShowing) {
    auto* manager = Make("GameManager")->AddComponent<game::GameManager>();
    play->Click();
    EXPECT_EQ(manager->ActiveState, game::GameState::Start);
    // The first click has used up this showing's start; the next Show makes the button work again.
    play->Click();  // the menu is still fading out
    EXPECT_EQ(Starts(), 1);
    screen->Show();
    play->Click();
    EXPECT_EQ(Starts(), 2);
}

TEST_F(MainMenuUITest, TheSettingsButtonClicksThenTogglesThePopup) {
    settings->Click();
    EXPECT_EQ(Heard(), (Lines{"Play button"}));
    // canShow tells what the next press would do: false means that the popup is open, true that it
    // is closed.
    EXPECT_FALSE(popup->canShow);
    // Outlasts the popup's 0.2 s animation, so the second click meets a popup that is fully open.
    Step(0.3f);
    settings->Click();
    EXPECT_TRUE(popup->canShow);
    EXPECT_EQ(Heard(), (Lines{"Play button", "Play button"}));
}

TEST_F(MainMenuUITest, ShowingFillsTheLabelsAppliesTheSettingsAndKeepsAnOpenPopupOpen) {
    // Levels are saved counting from zero and shown counting from one, so 4 reads as 5.
    DataPersistenceManager::SaveLevel(4);
    DataPersistenceManager::SaveCoin(2500);
    // A saved 1 means muted: the mute image appears and the music source is silenced.
    DataPersistenceManager::SaveSettingMusic(1);
    // Opened before the screen is shown, so both the Show and the Hide below have the chance to
    // fold it and must not.
    popup->Show();
    Step(0.3f);
    screen->Show();
    EXPECT_EQ(screen->levelGameText->text, "关卡 5");
    EXPECT_EQ(screen->moneyText->text, game::CurrencyManager::Convert(2500));
    EXPECT_TRUE(audio->musicMute->Owner().ActiveSelf()) << "the saved music setting is applied";
    EXPECT_TRUE(musics->mute);
    screen->Hide();
    Step(0.3f);
    EXPECT_FALSE(popup->canShow) << "an open popup stays open";
    EXPECT_FLOAT_EQ(popup->popupRect->LocalScale().y, 1);

    // Closing comes first so that the helper counts the popup as closed. Only the scale is then
    // set back to full, and the next Show has to go by the closed state and fold it again.
    popup->Hide();
    Step(0.3f);
    popup->popupRect->SetLocalScale(glm::vec3(1));  // a closed popup that lost its folded look
    screen->Show();
    Step(0.3f);
    EXPECT_FLOAT_EQ(popup->popupRect->LocalScale().y, game::PopupSettingAnimationHelper::kFoldedScaleY);
}

}  // namespace
}  // namespace uitest
