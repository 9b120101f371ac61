/*
 * Starts a boss fight, spawning first and posting second; without a spawn manager the event still
 * goes out.
 */
#include "game/flow/BossBattle.h"

#include "game/core/EventDispatcher.h"

namespace game {

void BossBattle::InitializeBattle() {
    if (EntitySpawnManager* manager = spawnManager.Get()) manager->Spawn();
    EventDispatcherExtension::PostEvent(owner.Get(), EventID::StartBossBattleEvent);
}

}  // namespace game
