/*
 * Opens the final portal wave with the stored duration and interval, and reports completion
 * through GameEventManager. It keeps no timer of its own, so the caller decides when EndBattle
 * runs.
 */
#include "game/flow/EnemyBattle.h"

#include "engine/core/Log.h"
#include "game/combat/GameEventManager.h"
#include "game/enemies/PortalSpawnManager.h"

namespace game {

void EnemyBattle::InitializeBattle() {
    if (auto* portals = dynamic_cast<PortalSpawnManager*>(spawnManager.Get()))
        portals->InitializeWaySpawn(duration, spawnInterval);
}

void EnemyBattle::EndBattle() {
    if (GameEventManager* hub = GameEventManager::Instance())
        hub->BattleEvent.EnemyBattleCompleted();
    else
        engine::Log::Error("EnemyBattle: the scene has no GameEventManager to tell that the battle is over");
}

}  // namespace game
