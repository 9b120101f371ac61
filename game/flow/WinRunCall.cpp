/*
 * Tests for a manager before asking it anything, then passes the win to GameWon.
 */
#include "game/flow/WinRunCall.h"

#include "game/flow/GameManager.h"

namespace game {

void EndRunAsWon() {
    GameManager* manager = GameManager::Instance();
    if (manager && manager->IsPlaying()) manager->GameWon();
}

}  // namespace game
