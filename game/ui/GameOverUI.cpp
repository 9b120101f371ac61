#include "game/ui/GameOverUI.h"

#include "engine/reflect/Reflect.h"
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

void GameOverUI::Reflect(engine::TypeBuilder<GameOverUI>& t) {
    t.Base<EndPageUI>().Operation("Show", &GameOverUI::Show);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::GameOverUI>;
