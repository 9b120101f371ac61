// Cost of one frame of monsters fighting a squad of 150 against the number of monsters: every
// monster's machine tick (transitions, chase steps), the target choice on entering a chase,
// attacks on the army and the deaths, releases and rises that follow. A monster spent on its
// attack goes back to its pool and is sent in again from the ring around the squad, so the fight
// stays at the same size. The squad stands and holds its fire, so the frame's cost beyond the
// squad's own is the monsters': the per-monster cost is that extra cost over the monster count,
// and should stay flat as the count grows; a steady-state frame should allocate nothing.

#include <cmath>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/gtc/quaternion.hpp>

#include "bench/support/AllocationCounter.h"
#include "bench/support/MonsterRing.h"
#include "bench/support/ShippedGame.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/LayerMask.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/combat/HealthComponent.h"
#include "game/flow/GameManager.h"
#include "game/squad/MilitaryUnitManager.h"
#include "game/squad/PlayerController.h"
#include "game/squad/SoldierAgent.h"

namespace {

constexpr int kSoldiers = 150;
constexpr float kArmyCount = 1e6f;      // kept there: attacks never thin the army
constexpr float kWarmUpSeconds = 12.0f;  // several lives of every monster: pools and tweens warm
constexpr int kBaselineFrames = 600;
// Monsters come in on a ring around the formation (150 soldiers stand within about 12 units
// of the leader) and see the leader from there, so most of a monster's life is its chase.
constexpr float kRingInner = 14.0f;
constexpr float kRingOuter = 24.0f;
constexpr float kDetectionRange = 30.0f;

// The running game reduced to a squad and monsters: content loaded, the app's frame services,
// saved data in memory, the singletons the squad reads, the leader from its template.
class MonsterWorld {
public:
    explicit MonsterWorld(int monsters) : world({.seed = 1, .echoLog = false}), _monsters(monsters) {
        assets = bench::LoadShippedGame(world, types, error);
        if (!assets) return;
        BuildSquad();
        if (Ok()) PrepareMonsters();
    }

    bool Ok() const { return error.empty(); }

    // Every released monster is sent in again; the army's count is put back where it was.
    void Frame() {
        _ring.SendIn();
        world.RunFrame();
        if (game::HealthComponent* count = _armyCount.Get()) count->health = kArmyCount;  // no event: no HUD text
    }

    void SquadOnlyFrame() { world.RunFrame(); }

    int Chasing() const { return _ring.Chasing(); }

    engine::Engine world;
    engine::TypeRegistry types;
    engine::AssetDatabase* assets = nullptr;
    game::MilitaryUnitManager* army = nullptr;
    uint64_t attacks = 0;  // on the army's count
    std::string error;

private:
    void BuildSquad() {
        engine::SceneObject* leader = bench::MakeShippedLeader(world, *assets, error);
        if (!leader) return;
        auto* controller = leader->GetComponent<game::PlayerController>();
        army = leader->GetComponent<game::MilitaryUnitManager>();
        _armyCount = engine::Ref<game::HealthComponent>(leader->GetComponent<game::HealthComponent>());
        if (!controller || !army || !_armyCount) {
            error = "the leader template lacks its controller, army or count";
            return;
        }
        controller->verticleSpeed = 0;                // the fight stays in one place
        controller->sensorMask = engine::LayerMask();  // and the squad holds its fire
        auto* manager = world.CreateObject("GameManager")->AddComponent<game::GameManager>();
        world.RunFrame();
        manager->PlayingGame();
        army->troopLimit = kSoldiers;
        army->TroopsList.reserve(size_t(kSoldiers) + 1);
        army->AddMultipleSoldiersToMilitary(kSoldiers - army->TroopCount(), false);
        if (army->TroopCount() != kSoldiers) {
            error = "the army holds " + std::to_string(army->TroopCount()) + " soldiers, not " + std::to_string(kSoldiers);
            return;
        }
        for (const auto& entry : army->TroopsList)
            if (game::SoldierAgent* soldier = entry.Get()) soldier->detectorMask = engine::LayerMask();
        _armyCount->health = kArmyCount;
        _armyCount->OnTakingDamage().Subscribe(this, [this](float) { ++attacks; });
        world.RunFrames(90);  // the soldiers reach their places
    }

    void PrepareMonsters() {
        _ring.Prepare(*assets, _monsters, {.inner = kRingInner, .outer = kRingOuter, .detectionRange = kDetectionRange}, error);
    }

    int _monsters;
    engine::Ref<game::HealthComponent> _armyCount;
    bench::MonsterRing _ring;
};

void BM_MonsterFrame(benchmark::State& state) {
    const auto monsters = static_cast<int>(state.range(0));
    MonsterWorld fight(monsters);
    if (!fight.Ok()) {
        state.SkipWithError(fight.error.c_str());
        return;
    }
    // The squad's own frame, before any monster comes in.
    const double baselineStart = bench::ThreadMicros();
    for (int i = 0; i < kBaselineFrames; ++i) fight.SquadOnlyFrame();
    const double squadMicros = (bench::ThreadMicros() - baselineStart) / kBaselineFrames;

    for (int i = 0; i < int(kWarmUpSeconds * 60); ++i) fight.Frame();
    const uint64_t attacksBefore = fight.attacks;
    const uint64_t allocationsBefore = bench::AllocationCount();
    const double start = bench::ThreadMicros();
    int chasing = 0;
    for (auto _ : state) {
        fight.Frame();
        chasing += fight.Chasing();
    }
    const double frameMicros = (bench::ThreadMicros() - start) / double(state.iterations());
    const uint64_t allocations = bench::AllocationCount() - allocationsBefore;

    const double frames = double(state.iterations());
    if (frames >= 120 && fight.attacks == attacksBefore) state.SkipWithError("two seconds passed without an attack");
    if (fight.army->TroopCount() != kSoldiers) state.SkipWithError("soldiers died: the count was not kept up");
    state.SetItemsProcessed(state.iterations() * monsters);
    state.counters["monsters"] = double(monsters);
    state.counters["allocs/frame"] = double(allocations) / frames;
    state.counters["attacks/frame"] = double(fight.attacks - attacksBefore) / frames;
    state.counters["chasing"] = double(chasing) / frames;
    state.counters["squad_us"] = squadMicros;
    state.counters["frame_us"] = frameMicros;
    state.counters["per_monster_us"] = (frameMicros - squadMicros) / monsters;
}
BENCHMARK(BM_MonsterFrame)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
