#pragma once
// GameEventManager: the scene's battle hub, a scene singleton everybody reaches as
// GameEventManager::Instance()->BattleEvent. The hub lives as long as the manager (the game
// scene), so its subscribers unsubscribe only while HasInstance() says it is still there.

#include "engine/reflect/TypeBuilderFwd.h"
#include "game/combat/BattleEvent.h"
#include "game/core/Singleton.h"

namespace game {

class GameEventManager : public Singleton<GameEventManager> {
public:
    game::BattleEvent BattleEvent;

    static void Reflect(engine::TypeBuilder<GameEventManager>&);
};

}  // namespace game
