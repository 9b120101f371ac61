#include "game/combat/GameEventManager.h"

#include "engine/reflect/Reflect.h"

namespace game {

void GameEventManager::Reflect(engine::TypeBuilder<GameEventManager>&) {}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::GameEventManager>;
