/*
 * Reads both monster factors afresh from GameHandler's current level on each call, or returns a
 * default-made result without a handler.
 */
#include "game/flow/MonsterLevelQuery.h"

#include "game/flow/GameHandler.h"

namespace game {

MonsterLevelFactors CurrentMonsterLevelFactors() {
    GameHandler* handler = GameHandler::Instance();
    if (!handler) return {};
    const Level& level = handler->GiveLevel();
    return {level.monsterHealthFactor, level.monsterCountFactor};
}

}  // namespace game
