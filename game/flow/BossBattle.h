#pragma once
// BossBattle: the battle of a boss level. Starting it makes the boss, then posts
// StartBossBattleEvent, so the event's listeners can already find the boss. It has no end of its
// own: the boss's death wins the level.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/enemies/EntitySpawnManager.h"
#include "game/flow/IBattle.h"

namespace game {

class BossBattle final : public IBattle {
public:
    BossBattle(engine::Ref<EntitySpawnManager> spawnManager, engine::Ref<engine::Behaviour> owner)
        : spawnManager(spawnManager), owner(owner) {}

    void InitializeBattle() override;
    void EndBattle() override {}

private:
    const engine::Ref<EntitySpawnManager> spawnManager;
    const engine::Ref<engine::Behaviour> owner;  // the sender of the post
};

}  // namespace game
