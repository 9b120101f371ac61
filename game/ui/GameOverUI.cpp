/*
 * Showing loads the page and plays the over sound; after payment the level reload is requested
 * first, so it precedes the event that shows the menu.
 */
#include "game/ui/GameOverUI.h"

#include "game/core/EventDispatcher.h"
#include "game/flow/GameManager.h"
#include "game/ui/SoundManager.h"

namespace game {

void GameOverUI::Show() {
    LoadView();
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlayOver();
}

void GameOverUI::AfterPayment() {
    StopPulse();
    if (GameManager* manager = GameManager::Instance()) manager->AdvanceToReloadLevel();
    CancelReveal();
    EventDispatcherExtension::PostEvent(this, EventID::ShowMainMenuEvent);
}

}  // namespace game
