/*
 * Looks the manager up afresh on each call, so no pointer outlives a scene.
 */
#include "game/flow/RunPlayingQuery.h"

#include "game/flow/GameManager.h"

namespace game {

bool IsRunBeingPlayed() {
    const GameManager* manager = GameManager::Instance();
    return manager && manager->IsPlaying();
}

}  // namespace game
