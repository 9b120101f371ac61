/*
 * Opens the victory screen and, once the base class has paid the claim, closes it again. Show and
 * AfterPayment mirror each other: confetti on and off, popup in and out. Links and singletons are
 * looked up at each use, so a missing one skips only its own step.
 */
#include "game/ui/GameVictoryUI.h"

#include "engine/reflect/Reflect.h"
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
    // Posted 0.25 s after AdvanceToNextLevel was called, so listeners of the menu event run after
    // the progression step.
    Invoke("DelayBackToHome", kBackToHomeSeconds,
           [this] { EventDispatcherExtension::PostEvent(this, EventID::ShowMainMenuEvent); });
}

void GameVictoryUI::Reflect(engine::TypeBuilder<GameVictoryUI>& t) {
    t.Base<EndPageUI>()
        .Field("popup", &GameVictoryUI::popup)
        .Field("confetti", &GameVictoryUI::confetti)
        .Operation("Show", &GameVictoryUI::Show);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::GameVictoryUI>;
