/*
 * Prepares the level's last battle, starts it after the squad leader enters the trigger and
 * schedules the end of a monster battle. InitializeFinalMission must run before the leader's delay
 * is over, because InitializeBattle works only on the battle already stored. Both waits go through
 * Invoke, which names the call and hands it a callback on this object.
 */
#include "game/flow/FinalMissionDirector.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflect.h"
#include "game/flow/BossBattle.h"
#include "game/flow/EnemyBattle.h"
#include "game/flow/GameHandler.h"
#include "game/squad/PlayerController.h"

namespace game {

void FinalMissionDirector::InitializeFinalMission() {
    const GameHandler* handler = GameHandler::Instance();
    if (!handler) engine::Log::Error("FinalMissionDirector: the scene has no GameHandler; the level is taken as one without a boss");
    const bool hasBoss = handler && handler->GiveLevel().hasBoss;
    const engine::Ref<engine::Behaviour> self(this);
    // Either assignment frees the battle held before, so a pointer taken from it earlier no longer
    // holds.
    if (hasBoss)
        battle = std::make_unique<BossBattle>(spawnSystem, self);
    else
        battle = std::make_unique<EnemyBattle>(spawnSystem, kMonsterBattleDuration, kMonsterBattleSpawnInterval, self);
}

void FinalMissionDirector::OnTriggerEnter(engine::Collider& other) {
    // The leader's own volume: its soldiers' and its gate detector's volumes also overlap the
    // area, and each of them would start the battle again.
    PlayerController* leader = other.Owner().GetComponent<PlayerController>();
    if (!leader) return;
    leader->StartBattle(Node().Position());
    Invoke("InitializeBattle", kBattleStartDelay, [this] { InitializeBattle(); });
}

void FinalMissionDirector::InitializeBattle() {
    if (!battle) {
        engine::Log::Error("FinalMissionDirector on \"" + Owner().Name() + "\": no battle was prepared before the squad arrived");
        return;
    }
    battle->InitializeBattle();
    // The battle's concrete type decides whether an end is scheduled, as a boss battle's EndBattle
    // does nothing. For a monster battle the end comes about 6 s after the leader's entry: 1 s of
    // delay, then 5 s of battle.
    if (dynamic_cast<EnemyBattle*>(battle.get())) {
        engine::Log::Info("Check is here");
        Invoke("EndBattle", kMonsterBattleLength, [this] { EndBattle(); });
    }
}

void FinalMissionDirector::EndBattle() {
    if (battle) battle->EndBattle();
}

std::string FinalMissionDirector::ValidateLinks() const {
    if (spawnSystem.IsNull()) return "spawnSystem: the final area's spawn manager is not wired";
    std::vector<engine::Collider*> colliders;
    Owner().GetComponents(colliders);
    // One trigger collider is enough, and solid colliders beside it are passed over. An empty
    // string means no problem was found.
    for (const engine::Collider* collider : colliders)
        if (collider->IsTrigger()) return {};
    return "a FinalMissionDirector needs a trigger collider on its object for the squad leader to enter";
}

void FinalMissionDirector::Reflect(engine::TypeBuilder<FinalMissionDirector>& t) {
    t.Field("spawnSystem", &FinalMissionDirector::spawnSystem);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::FinalMissionDirector>;
