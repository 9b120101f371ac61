/*
 * Runs the main menu from its saved data and its two buttons. Awake finds the slide helper and the
 * upgrade panel on the same object, Start wires the buttons and OnDestroy unwires them. Show arms
 * the play button, starts the slides and then reloads the labels, audio settings and upgrade
 * panel. A play press goes to GameManager, which is looked up at press time, and _started blocks
 * further presses until the next Show.
 */
#include "game/ui/MainMenuUI.h"

#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "game/core/CurrencyManager.h"
#include "game/flow/GameManager.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/ui/SettingsButtonParts.h"
#include "game/ui/SoundManager.h"

namespace game {

std::string MainMenuUI::ValidateLinks() const {
    // The links are checked in order and the first problem is returned; an empty string means that
    // all is well. The popup check comes last because it looks on the settings button itself.
    if (!playingBtn) return "playingBtn: must name the play button (a Button)";
    if (!settingsBtn) return "settingsBtn: must name the settings button (a Button)";
    if (!SettingsButtonParts::PopupOf(settingsBtn.Get()))
        return "settingsBtn: the settings button carries no PopupSettingAnimationHelper";
    return {};
}

void MainMenuUI::Awake() {
    // Both are looked up rather than set in the scene data, and either may be absent: the code
    // using them tests the reference first.
    animationHelper = Owner().GetComponent<MainMenuUIAnimationHelper>();
    statUpgradeSystemUI = Owner().GetComponent<StatUpgradeSystemUI>();
}

void MainMenuUI::Start() { SetButtonListeners(true); }

// The buttons keep plain callbacks: they must not outlive this component.
void MainMenuUI::OnDestroy() { SetButtonListeners(false); }

void MainMenuUI::SetButtonListeners(bool add) {
    // Makes wiring idempotent. If OnDestroy comes without a Start, add and _wired are both false
    // and nothing is touched; a repeated Start could not add a second listener.
    if (add == _wired) return;
    _wired = add;
    if (engine::Button* play = playingBtn.Get()) {
        if (add)
            play->onClick.AddListener(this, [this] { HandlePlayingButtonPress(); });
        else
            play->onClick.RemoveListener(this);
    }
    if (engine::Button* settings = settingsBtn.Get()) {
        if (add)
            settings->onClick.AddListener(this, [this] { HandleSettingButtonPress(); });
        else
            settings->onClick.RemoveListener(this);
    }
}

void MainMenuUI::HandlePlayingButtonPress() {
    // The menu fades out over a while; a second press meanwhile must not start the run twice.
    if (_started) return;
    GameManager* manager = GameManager::Instance();
    if (!manager) {
        engine::Log::Error("MainMenuUI on '" + Owner().Name() + "': no GameManager in the scene; the game cannot start");
        return;
    }
    // Set only after a manager was found, so a press that failed can be tried again, and before
    // StartGame, so a press arriving during that call is already refused.
    _started = true;
    manager->StartGame();
}

void MainMenuUI::HandleSettingButtonPress() {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlayButtonClick();
    if (PopupSettingAnimationHelper* popup = SettingsButtonParts::PopupOf(settingsBtn.Get())) popup->Initialize();
}

void MainMenuUI::ReloadView() {
    // The index counts from zero: a saved 4 shows as 5. The sum is done in 64 bits so that the
    // largest 32-bit index cannot overflow.
    if (engine::TextLabel* level = levelGameText.Get())
        level->SetText("关卡 " + std::to_string(int64_t(DataPersistenceManager::LoadLevel()) + 1));
    if (engine::TextLabel* money = moneyText.Get()) money->SetText(CurrencyManager::Convert(DataPersistenceManager::LoadCoin()));
    if (AudioSettingsUI* audio = SettingsButtonParts::AudioOf(settingsBtn.Get())) audio->LoadSettings();
    // Reloaded along with the coin label, so both reflect the save at the same moment.
    if (StatUpgradeSystemUI* panel = statUpgradeSystemUI.Get()) panel->LoadStatsUpgradeData();
}

void MainMenuUI::Show() {
    // Arms the play button again; without this, the menu could start the game only once in its
    // lifetime.
    _started = false;
    if (MainMenuUIAnimationHelper* slides = animationHelper.Get()) slides->PreformAnimationWhenShow();
    ReloadView();
    SettingsButtonParts::RefreshClosedPopup(settingsBtn.Get());
}

void MainMenuUI::Hide() {
    if (MainMenuUIAnimationHelper* slides = animationHelper.Get()) slides->PreformAnimationWhenHide();
    SettingsButtonParts::RefreshClosedPopup(settingsBtn.Get());
}

// The helper and panel references are not listed, since Awake fills them.
void MainMenuUI::Reflect(engine::TypeBuilder<MainMenuUI>& t) {
    t.Field("levelGameText", &MainMenuUI::levelGameText)
        .Field("moneyText", &MainMenuUI::moneyText)
        .Field("playingBtn", &MainMenuUI::playingBtn)
        .Field("settingsBtn", &MainMenuUI::settingsBtn)
        .Operation("Show", &MainMenuUI::Show)
        .Operation("Hide", &MainMenuUI::Hide)
        .Operation("ReloadView", &MainMenuUI::ReloadView)
        .Operation("HandlePlayingButtonPress", &MainMenuUI::HandlePlayingButtonPress)
        .Operation("HandleSettingButtonPress", &MainMenuUI::HandleSettingButtonPress);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::MainMenuUI>;
