/*
 * Showing turns on the confetti before the view loads, then enters the popup and plays the winning
 * sound. After payment these are undone and the next level is requested.
 */
#include "game/ui/GameVictoryUI.h"

#include "game/core/EventDispatcher.h"
#include "game/flow/GameManager.h"
#include "game/ui/SoundManager.h"

namespace game {

void GameVictoryUI::Show() {
    if (engine::SceneObject* pieces = confetti.Get()) pieces->SetActive(true);
    LoadView();
    if (Popup* panel = popup.Get()) panel->Enter();
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlayWon();
}

void GameVictoryUI::AfterPayment() {
    if (engine::SceneObject* pieces = confetti.Get()) pieces->SetActive(false);
    StopPulse();
    if (Popup* panel = popup.Get()) panel->Exit();
    if (GameManager* manager = GameManager::Instance()) manager->AdvanceToNextLevel();
    CancelReveal();
    // Only the menu event waits; the advance to the next level has already been requested when
    // this timer starts.
    Invoke("DelayBackToHome", kBackToHomeSeconds,
           [this] { EventDispatcherExtension::PostEvent(this, EventID::ShowMainMenuEvent); });
}

}  // namespace game
