/*
 * Drives the in-game screen between two exclusive layers, progress and battle. Show refreshes the
 * labels from the saved data, returns to the progress layer and registers with the event hub; the
 * hub's battle event then leads through OnStartBossBattle to EnableBattleLayer. Hide and OnDestroy
 * both end in StopListening, and the _listening flag pairs each registration with one removal. The
 * settings button is wired separately, from Start to OnDestroy, so it does not depend on showing
 * or hiding.
 */
#include "game/ui/InGameUI.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "game/core/CurrencyManager.h"
#include "game/core/EventDispatcher.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/flow/GameManager.h"
#include "game/ui/BattleUI.h"
#include "game/ui/SettingsButtonParts.h"

namespace game {

void InGameUI::Show() {
    // Clears any steering value left over from an earlier showing.
    if (engine::Joystick* stick = joystick.Get()) stick->SetValue(glm::vec2(0));
    ReloadView();
    // Needed on every showing: Hide leaves the layers as they are, so a run that ended in battle
    // still has the battle layer on.
    EnableProgressLayer();
    SettingsButtonParts::RefreshClosedPopup(settingsBtn.Get());
    // A second showing without a hiding in between must not switch twice on one battle.
    if (!_listening) {
        EventDispatcherExtension::RegisterListener(this, EventID::StartBossBattleEvent, &InGameUI::OnStartBossBattle);
        _listening = true;
    }
}

void InGameUI::Hide() {
    SettingsButtonParts::RefreshClosedPopup(settingsBtn.Get());
    StopListening();
}

void InGameUI::OnPlayingGameEvent() {
    if (GameManager* manager = GameManager::Instance())
        manager->PlayingGame();
    else
        engine::Log::Error("InGameUI on '" + Owner().Name() + "': no GameManager in the scene; the run cannot begin");
}

void InGameUI::HandleSettingButtonPress() {
    if (PopupSettingAnimationHelper* popup = SettingsButtonParts::PopupOf(settingsBtn.Get())) popup->Initialize();
}

void InGameUI::ReloadView() {
    // Read once, so the label and the hints below always agree on the level.
    const int32_t saved = DataPersistenceManager::LoadLevel();
    // The saved index counts from zero, so 0 reads as level 1. Widening to 64 bits before adding
    // keeps an index of 2147483647 from overflowing.
    if (engine::TextLabel* level = levelGameText.Get()) level->SetText("关卡 " + std::to_string(int64_t(saved) + 1));
    if (engine::SceneObject* hints = firstLevelHints.Get()) hints->SetActive(saved == 0);
    if (engine::TextLabel* coins = coinText.Get()) {
        // Through the counter, so a roll still running stops and coins still flying are not shown early.
        if (CoinCountingUtils* counter = coinCountingUtils.Get())
            counter->LandCoinAtOnce(coins, 0);
        else
            coins->SetText(CurrencyManager::Convert(DataPersistenceManager::LoadCoin()));
    }
    if (AudioSettingsUI* audio = SettingsButtonParts::AudioOf(settingsBtn.Get())) audio->LoadSettings();
}

void InGameUI::EnableProgressLayer() {
    // The outgoing layer goes off before the other comes on, so the two are not active together at
    // any point of the switch.
    if (engine::SceneObject* battle = battleLayer.Get()) battle->SetActive(false);
    if (engine::SceneObject* progress = progressLayer.Get()) progress->SetActive(true);
}

void InGameUI::EnableBattleLayer() {
    if (engine::SceneObject* progress = progressLayer.Get()) progress->SetActive(false);
    engine::SceneObject* battle = battleLayer.Get();
    BattleUI* display = battle ? battle->GetComponent<BattleUI>() : nullptr;
    if (!display) {
        engine::Log::Error("InGameUI on '" + Owner().Name() + "': battleLayer is not set or carries no BattleUI; no battle is shown");
        return;
    }
    // Show has left this layer inactive, so it is activated first and StartBattle runs on an
    // active object.
    battle->SetActive(true);
    display->StartBattle();
}

void InGameUI::Start() {
    if (engine::Button* settings = settingsBtn.Get()) {
        settings->onClick.AddListener(this, [this] { HandleSettingButtonPress(); });
        // Set only when a listener was really added; a component destroyed before Start, or
        // without a button, has nothing to remove.
        _wired = true;
    }
}

// The hub and the button keep plain callbacks: they must not outlive this component.
void InGameUI::OnDestroy() {
    StopListening();
    if (engine::Button* settings = settingsBtn.Get(); settings && _wired) settings->onClick.RemoveListener(this);
}

void InGameUI::OnStartBossBattle(EventParam) { EnableBattleLayer(); }

// Safe to repeat: Hide followed by OnDestroy removes the listener once, as the second call returns
// at the flag.
void InGameUI::StopListening() {
    if (!_listening) return;
    _listening = false;
    // Asks first because the hub may already be gone during teardown; the flag is cleared either
    // way.
    if (EventDispatcher::HasInstance())
        EventDispatcher::Instance().RemoveListener(EventID::StartBossBattleEvent, this, &InGameUI::OnStartBossBattle);
}

// _listening and _wired stay out of the reflected fields because they describe live registrations,
// not settings.
void InGameUI::Reflect(engine::TypeBuilder<InGameUI>& t) {
    t.Field("joystick", &InGameUI::joystick)
        .Field("progressLayer", &InGameUI::progressLayer)
        .Field("battleLayer", &InGameUI::battleLayer)
        .Field("levelGameText", &InGameUI::levelGameText)
        .Field("coinText", &InGameUI::coinText)
        .Field("settingsBtn", &InGameUI::settingsBtn)
        .Field("coinCountingUtils", &InGameUI::coinCountingUtils)
        .Field("firstLevelHints", &InGameUI::firstLevelHints)
        .Operation("Show", &InGameUI::Show)
        .Operation("Hide", &InGameUI::Hide)
        .Operation("OnPlayingGameEvent", &InGameUI::OnPlayingGameEvent)
        .Operation("HandleSettingButtonPress", &InGameUI::HandleSettingButtonPress)
        .Operation("EnableProgressLayer", &InGameUI::EnableProgressLayer)
        .Operation("EnableBattleLayer", &InGameUI::EnableBattleLayer);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::InGameUI>;
