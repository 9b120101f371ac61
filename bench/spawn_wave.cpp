// A final-battle portal wave from the shipped content: 26 portal-and-monster spawn steps over
// 5 s of frames, with the portals returning to their pool as they close. Once the pools are warm
// (one wave out and back), a whole wave should allocate nothing: the wave's timing, the spawn
// points' draws, the pooled portals and monsters and the portals' timed release.

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "bench/support/ShippedGame.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneNode.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/core/PoolHelper.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/PortalSpawnManager.h"

namespace {

constexpr int kWaveFrames = 330;  // 5.5 s at the headless 1/60 s: the last step comes at about 5 s
constexpr size_t kWaveMonsters = 26;

class WaveWorld {
public:
    WaveWorld() : world({.seed = 1, .echoLog = false}) {
        engine::AssetDatabase* loaded = bench::LoadShippedGame(world, types, error);
        if (!loaded) return;
        engine::AssetDatabase& assets = *loaded;

        engine::SceneObject* area = world.CreateObject("Portals");
        area->SetActive(false);
        manager = area->AddComponent<game::PortalSpawnManager>();
        manager->spawnPointStrategyType = game::EntitySpawnManager::SpawnPointStrategyType::Random;
        for (int i = 0; i < 5; ++i) {
            engine::SceneObject* point = world.CreateObject("Spawn" + std::to_string(i));
            point->Node().SetParent(&area->Node(), false);
            point->Node().SetPosition({float(i - 2) * 1.5f, 0, 192});
            manager->spawnPoints.emplace_back(point);
        }
        manager->portals.emplace_back(assets.FindAsset<game::PortalData>("data/enemies/Portal.json"));
        for (const char* monster : {"data/enemies/Imp.json", "data/enemies/Imp.json", "data/enemies/Ogre.json"})
            manager->enemies.emplace_back(assets.FindAsset<game::EnemyData>(monster));
        area->SetActive(true);
        monsters.reserve(kWaveMonsters * 3);
        // Enough of each that no draw of records outgrows its pool, each out once so that its
        // first-use set-up (a monster builds its state machine on its first frame) is done.
        for (const char* path : {"templates/enemies/Imp.json", "templates/enemies/Ogre.json", "templates/enemies/Portal.json"}) {
            const engine::SceneObject& source = *assets.FindTemplate(path);
            for (size_t i = 0; i < kWaveMonsters; ++i) monsters.push_back(game::PoolHelper::Reuse(source));
        }
        world.RunFrames(2);
        for (engine::SceneObject* instance : monsters) game::PoolHelper::Release(*instance, true);
    }

    bool Ok() const { return error.empty(); }

    // One wave out, then every monster it sent back to its pool. The number of monsters sent.
    size_t Wave() {
        manager->InitializeWaySpawn(5, 0.2f);
        world.RunFrames(kWaveFrames);
        monsters.clear();
        for (const auto& object : world.ActiveScene().Objects())
            if (object->ActiveSelf() && object->GetComponent<game::EnemyController>()) monsters.push_back(object.get());
        for (engine::SceneObject* monster : monsters) game::PoolHelper::Release(*monster, true);
        world.RunFrames(70);  // the last portals close
        return monsters.size();
    }

    engine::Engine world;
    engine::TypeRegistry types;
    game::PortalSpawnManager* manager = nullptr;
    std::vector<engine::SceneObject*> monsters;
    std::string error;
};

void BM_PortalWaveWarm(benchmark::State& state) {
    WaveWorld waves;
    if (!waves.Ok()) {
        state.SkipWithError(waves.error.c_str());
        return;
    }
    // Warm: pools hold a wave's portals and monsters, and the engine's lists have grown.
    for (int i = 0; i < 3; ++i) waves.Wave();
    const size_t objectsWarm = waves.world.ActiveScene().Objects().size();

    size_t sent = 0;
    const uint64_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) sent = waves.Wave();
    const uint64_t allocations = bench::AllocationCount() - allocationsBefore;

    if (sent != kWaveMonsters) state.SkipWithError(("a wave sent " + std::to_string(sent) + " monsters, not 26").c_str());
    if (waves.world.ActiveScene().Objects().size() != objectsWarm) state.SkipWithError("the warm pools made new objects");
    state.SetItemsProcessed(state.iterations() * int64_t(kWaveMonsters));
    state.counters["allocs/wave"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_PortalWaveWarm)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
