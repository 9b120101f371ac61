/*
 * Copies the current level's health and damage out by value, so callers hold no reference into the
 * level.
 */
#include "game/flow/BossLevelQuery.h"

#include "game/flow/GameHandler.h"

namespace game {

BossLevelValues CurrentBossLevelValues() {
    GameHandler* handler = GameHandler::Instance();
    if (!handler) return {};
    const Level& level = handler->GiveLevel();
    return {level.health, level.damage};
}

}  // namespace game
