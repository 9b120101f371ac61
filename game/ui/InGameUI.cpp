/*
 * Fills the in-game page from saved data and switches between its progress and battle layers.
 * Showing resets to the progress layer and registers one handler for the boss battle event; that
 * event leads to the layer switch. Hiding and destruction share one unregistering path, guarded by
 * the same flag that guards registration.
 */
#include "game/ui/InGameUI.h"

#include <string>

#include "engine/core/Log.h"
#include "game/core/CurrencyManager.h"
#include "game/core/EventDispatcher.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/ui/BattleUI.h"

namespace game {

void InGameUI::Show() {
    if (engine::Joystick* stick = joystick.Get()) stick->SetValue(glm::vec2(0));
    ReloadView();
    EnableProgressLayer();
    // A second showing without a hiding in between must not switch twice on one battle.
    if (!_listening) {
        EventDispatcherExtension::RegisterListener(this, EventID::StartBossBattleEvent, &InGameUI::OnStartBossBattle);
        _listening = true;
    }
}

void InGameUI::Hide() { StopListening(); }

void InGameUI::ReloadView() {
    // The saved level counts from zero, so a stored 0 is displayed as 1.
    if (engine::TextLabel* level = levelGameText.Get())
        level->SetText("关卡 " + std::to_string(int64_t(DataPersistenceManager::LoadLevel()) + 1));
    if (engine::TextLabel* coins = coinText.Get()) coins->SetText(CurrencyManager::Convert(DataPersistenceManager::LoadCoin()));
}

void InGameUI::EnableProgressLayer() {
    if (engine::SceneObject* battle = battleLayer.Get()) battle->SetActive(false);
    if (engine::SceneObject* progress = progressLayer.Get()) progress->SetActive(true);
}

void InGameUI::EnableBattleLayer() {
    if (engine::SceneObject* progress = progressLayer.Get()) progress->SetActive(false);
    engine::SceneObject* battle = battleLayer.Get();
    BattleUI* display = battle ? battle->GetComponent<BattleUI>() : nullptr;
    // One test covers an unset layer and a layer without the component, since both leave display
    // null.
    if (!display) {
        engine::Log::Error("InGameUI on '" + Owner().Name() + "': battleLayer is not set or carries no BattleUI; no battle is shown");
        return;
    }
    battle->SetActive(true);
    display->StartBattle();
}

void InGameUI::OnEnable() {
    if (showOnEnable) Show();
}

void InGameUI::OnDisable() {
    if (showOnEnable) Hide();
}

// The hub keeps a plain callback: it must not outlive this component.
void InGameUI::OnDestroy() { StopListening(); }

void InGameUI::OnStartBossBattle(EventParam) { EnableBattleLayer(); }

void InGameUI::StopListening() {
    // Hide and OnDestroy can both arrive here; the flag makes the second call do nothing.
    if (!_listening) return;
    _listening = false;
    // The dispatcher may already be gone during teardown, so its existence is checked before it is
    // asked for.
    if (EventDispatcher::HasInstance())
        EventDispatcher::Instance().RemoveListener(EventID::StartBossBattleEvent, this, &InGameUI::OnStartBossBattle);
}

}  // namespace game
