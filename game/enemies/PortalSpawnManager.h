#pragma once
// PortalSpawnManager: opens a pooled portal at a spawn point and sends a pooled monster up
// through it, one spawn step every spawnInterval seconds for duration (see SpawnWaves.h). Sits
// on the track's waypoints, where the level director starts a short wave when the squad comes
// near, and in the final area of monster levels, where the monster battle starts the closing
// wave. A portal returns to its pool 1 s after it opens; the monster starts 2.5 units below the
// ground, facing the squad, and rises by itself.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "game/enemies/EntityData.h"
#include "game/enemies/EntitySpawnManager.h"
#include "game/enemies/EntitySpawner.h"
#include "game/enemies/MonsterCountTally.h"
#include "game/enemies/SpawnWaves.h"

namespace game {

class PortalSpawnManager final : public EntitySpawnManager {
public:
    static constexpr float kPortalHeight = 0.05f;
    static constexpr float kPortalLifetime = 1.0f;
    static constexpr float kMonsterDepth = -2.5f;

    std::vector<engine::Ref<PortalData>> portals;
    std::vector<engine::Ref<EnemyData>> enemies;
    // Over the portals; built with the manager, though the spawn step places portals itself.
    std::unique_ptr<EntitySpawner<engine::SceneObject>> spawner;
    float duration = 0;       // seconds, set by InitializeWaySpawn
    float spawnInterval = 0;  // seconds between spawn steps, set by InitializeWaySpawn

    static void Reflect(engine::TypeBuilder<PortalSpawnManager>& t);

    // Stores both values and starts a wave (one more, if one is already running).
    void InitializeWaySpawn(float duration, float spawnInterval);
    // Nothing: the wave's steps do the spawning.
    void Spawn() override {}
    // One portal and one monster at the next spawn point (the strategy's draws, then the portal
    // record's, then the monster record's), as many times as the level's monster count asks.
    void SpawnStep();

protected:
    void Awake() override;
    void Update() override { waves.Tick(); }
    void OnDisable() override { waves.StopAll(); }
    std::string RecordsProblem() const override;

private:
    void SpawnThroughPortal();

    MonsterCountTally tally;
    SpawnWaves<PortalSpawnManager> waves{*this, &PortalSpawnManager::SpawnStep, duration, spawnInterval};
};

}  // namespace game
