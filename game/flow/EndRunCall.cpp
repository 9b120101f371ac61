/*
 * Passes a lost run on to GameOver of the current GameManager.
 */
#include "game/flow/EndRunCall.h"

#include "game/flow/GameManager.h"

namespace game {

void EndRunAsLost() {
    if (GameManager* manager = GameManager::Instance()) manager->GameOver();
}

}  // namespace game
