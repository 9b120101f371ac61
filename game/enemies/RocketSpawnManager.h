#pragma once
// RocketSpawnManager: the rocket rain that ends a monster level. When the monster battle is
// completed (the battle hub's EnemyBattleCompletedEvent) it drops a pooled rocket at its next
// spawn point, straight down with a force of 2000, then another each time the spawnInterval
// countdown runs out, for spawnCooldown seconds; then it switches its own object off and wins
// the run. The first rocket falls inside the completion callback itself.
//
// Its timers tick only while its object is active; keep it on an object of its own, since the
// end of the run switches that object off.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "game/combat/Missile.h"
#include "game/core/CountdownTimer.h"
#include "game/enemies/EntityData.h"
#include "game/enemies/EntitySpawnManager.h"
#include "game/enemies/EntitySpawner.h"

namespace game {

class RocketSpawnManager final : public EntitySpawnManager {
public:
    static constexpr float kDropForce = 2000;

    std::vector<engine::Ref<RocketData>> rocketsData;
    float spawnCooldown = 5;    // length of the rocket run, seconds
    float spawnInterval = 0.1f; // seconds between rockets
    engine::LayerMask hitsMask; // what the rockets hit
    std::unique_ptr<EntitySpawner<Missile>> spawner;
    std::unique_ptr<CountdownTimer> spawnCooldownTimer;
    std::unique_ptr<CountdownTimer> spawnTimer;

    static void Reflect(engine::TypeBuilder<RocketSpawnManager>& t);

    // Starts the rocket run unless one is under way.
    void PreformDropRocket();
    // One rocket from the pool at the next spawn point, pushed down and armed.
    void Spawn() override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    std::string RecordsProblem() const override;

private:
    void OnRunStarted();
    void OnRunStopped();
    void OnIntervalStopped();
    void Unsubscribe();

    bool subscribed = false;
};

}  // namespace game
