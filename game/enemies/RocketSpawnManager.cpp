/*
 * Drops rockets for a limited time once the enemy battle is over, then ends the run as won. Two
 * countdowns drive it: spawnCooldownTimer spans the whole run and spawnTimer the gap between
 * rockets. The battle event starts the first, whose start handler starts the second, whose start
 * handler drops a rocket. When the gap runs out it is started again until the run's countdown has
 * finished.
 */
#include "game/enemies/RocketSpawnManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "game/combat/GameEventManager.h"
#include "game/combat/MissileImpact.h"
#include "game/combat/MissileMover.h"
#include "game/enemies/EntityFactory.h"
#include "game/flow/WinRunCall.h"

namespace game {

void RocketSpawnManager::Awake() {
    EntitySpawnManager::Awake();
    spawner = std::make_unique<EntitySpawner<Missile>>(std::make_unique<EntityFactory<Missile, RocketData>>(rocketsData),
                                                        SpawnPointStrategy);
    spawnCooldownTimer = std::make_unique<CountdownTimer>(spawnCooldown);
    spawnTimer = std::make_unique<CountdownTimer>(spawnInterval);
    spawnCooldownTimer->OnTimerStart.Subscribe(this, &RocketSpawnManager::OnRunStarted);
    spawnCooldownTimer->OnTimerStop.Subscribe(this, &RocketSpawnManager::OnRunStopped);
    // Spawning on start, not on stop, drops the first rocket as the run begins. With a cooldown of
    // 5 s and an interval of 2 s, rockets fall at about 0, 2 and 4 s.
    spawnTimer->OnTimerStart.Subscribe(this, &RocketSpawnManager::Spawn);
    spawnTimer->OnTimerStop.Subscribe(this, &RocketSpawnManager::OnIntervalStopped);
}

void RocketSpawnManager::Start() {
    GameEventManager* hub = GameEventManager::Instance();
    if (!hub) {
        engine::Log::Error("RocketSpawnManager on \"" + Owner().Name() +
                           "\": the scene has no GameEventManager, so no battle can start the rocket run");
        return;
    }
    hub->BattleEvent.EnemyBattleCompletedEvent.Subscribe(this, &RocketSpawnManager::PreformDropRocket);
    // Records that there is a subscription to undo; it stays false when no hub was found.
    subscribed = true;
}

void RocketSpawnManager::OnDisable() { Unsubscribe(); }
void RocketSpawnManager::OnDestroy() { Unsubscribe(); }

void RocketSpawnManager::Unsubscribe() {
    // Disable and destroy both come here, so the flag turns the second call into a no-op.
    if (!subscribed) return;
    subscribed = false;
    if (GameEventManager::HasInstance())
        GameEventManager::Instance()->BattleEvent.EnemyBattleCompletedEvent.Unsubscribe(
            this, &RocketSpawnManager::PreformDropRocket);
}

void RocketSpawnManager::PreformDropRocket() {
    // A further battle-completed event during a run must not start the countdown over, which would
    // also restart the interval and drop an extra rocket.
    if (!spawnCooldownTimer->IsRunning()) spawnCooldownTimer->Start();
}

void RocketSpawnManager::Update() {
    const float deltaTime = engine::Time::DeltaTime();
    // The run's countdown ticks before the interval's. If both expire in the same frame,
    // OnIntervalStopped already sees the run as finished and starts no further rocket.
    spawnCooldownTimer->Tick(deltaTime);
    spawnTimer->Tick(deltaTime);
}

void RocketSpawnManager::OnRunStarted() { spawnTimer->Start(); }

void RocketSpawnManager::OnRunStopped() {
    Owner().SetActive(false);
    EndRunAsWon();
}

void RocketSpawnManager::OnIntervalStopped() {
    // Starting the timer from its own stop handler is what keeps the rockets coming.
    if (spawnCooldownTimer->IsFinished())
        spawnTimer->Stop();
    else
        spawnTimer->Start();
}

// Serves as the interval's start handler. The rocket gets a downward push of kDropForce and this
// manager's hitsMask; the force and mask stored in the drawn RocketData are not read here.
void RocketSpawnManager::Spawn() {
    Missile* rocket = spawner->SpawnPool();
    if (!rocket) return;
    if (MissileMover* mover = rocket->GetComponent<MissileMover>()) mover->AddForce({0, -kDropForce, 0});
    if (MissileImpact* impact = rocket->GetComponent<MissileImpact>())
        impact->Initialize(hitsMask, DamageInfo{kKillDamage, false});
}

// Because the interval test is written as !(x > 0), it rejects NaN as well as zero and negative
// lengths.
std::string RocketSpawnManager::RecordsProblem() const {
    if (rocketsData.empty()) return "rocketsData: a rocket spawn manager needs at least one rocket record";
    // The interval countdown restarts itself after each rocket: a length of 0 would drop one every frame.
    if (!(spawnInterval > 0)) return "spawnInterval: must be above 0 seconds";
    return {};
}

void RocketSpawnManager::Reflect(engine::TypeBuilder<RocketSpawnManager>& t) {
    t.Base<EntitySpawnManager>()
        .Field("rocketsData", &RocketSpawnManager::rocketsData)
        .Field("spawnCooldown", &RocketSpawnManager::spawnCooldown).Range(0, 3600)
        .Field("spawnInterval", &RocketSpawnManager::spawnInterval).Range(0.01, 3600)
        .Field("hitsMask", &RocketSpawnManager::hitsMask);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::RocketSpawnManager>;
