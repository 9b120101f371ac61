#include "game/flow/WinRunCall.h"

#include "game/flow/GameManager.h"

namespace game {

void EndRunAsWon() {
    if (GameManager* manager = GameManager::Instance()) manager->GameWon();
}

}  // namespace game
