#pragma once
// EnemyBattle: the timed monster battle of an ordinary level. Starting it opens the final
// area's portal wave; ending it (the director does, a fixed time later, whatever is still
// standing) tells the battle hub, whose listener starts the rocket run. A manager that is not a
// portal spawn manager starts nothing, and the battle still reports its end.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/enemies/EntitySpawnManager.h"
#include "game/flow/IBattle.h"

namespace game {

class EnemyBattle final : public IBattle {
public:
    EnemyBattle(engine::Ref<EntitySpawnManager> spawnManager, float duration, float spawnInterval,
                engine::Ref<engine::Behaviour> owner)
        : spawnManager(spawnManager), owner(owner), duration(duration), spawnInterval(spawnInterval) {}

    void InitializeBattle() override;
    void EndBattle() override;

    float Duration() const { return duration; }
    float SpawnInterval() const { return spawnInterval; }

private:
    const engine::Ref<EntitySpawnManager> spawnManager;
    const engine::Ref<engine::Behaviour> owner;  // the director that made it; kept, not used
    const float duration;
    const float spawnInterval;
};

}  // namespace game
