// Cost of one frame of a running squad against its size, with everything a fight keeps busy:
// every soldier's goal search and turn, the squad's volleys, bullets sweeping ahead and their
// impacts. The world is built from the shipped content as the game builds it; straw targets
// that cannot die stand around the squad so that every soldier has a goal and keeps firing.
// The cost per soldier should stay flat as the army grows, and a steady-state frame should
// allocate nothing.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/gtc/quaternion.hpp>

#include "bench/support/AllocationCounter.h"
#include "bench/support/ShippedGame.h"
#include "bench/support/SquadSetup.h"
#include "engine/anim/Anim.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/CameraTypes.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameClock.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiModule.h"
#include "engine/view/View.h"
#include "game/combat/HealthComponent.h"
#include "game/combat/MissileImpact.h"
#include "game/core/PoolInstaller.h"
#include "game/flow/GameManager.h"
#include "game/squad/GenericGunFactory.h"
#include "game/squad/MilitaryUnitCommander.h"
#include "game/squad/MilitaryUnitManager.h"
#include "game/squad/PlayerController.h"
#include "game/track/Gate.h"
#include "game/track/GateDetector.h"
#include "game/track/Multiplication.h"
#include "game/track/OperatorGate.h"
#include "game/squad/PlayerEquipment.h"
#include "game/squad/ShootingConfigSo.h"
#include "game/squad/SoldierAgent.h"
#include "game/stats/PlayerStat.h"

namespace {

constexpr float kWarmUpSeconds = 2.0f;  // several bullet lifetimes and search passes: pools full

// The running game, reduced to the squad: content loaded, the app's frame services, saved data
// in memory, the scene singletons the squad reads, the leader from its template, and targets.
class SquadWorld {
public:
    explicit SquadWorld(int soldiers) : world({.seed = 1, .echoLog = false}) {
        assets = bench::LoadShippedGame(world, types, error);
        if (!assets) return;
        Build(soldiers);
    }

    bool Ok() const { return error.empty(); }

    engine::Engine world;
    engine::TypeRegistry types;
    engine::AssetDatabase* assets = nullptr;
    game::MilitaryUnitManager* army = nullptr;
    game::PlayerController* controller = nullptr;
    uint64_t hits = 0;  // on the targets, by any bullet
    std::string error;

private:
    void Build(int soldiers) {
        engine::SceneObject* leader = bench::MakeShippedLeader(world, *assets, error);
        if (!leader) return;
        controller = leader->GetComponent<game::PlayerController>();
        army = leader->GetComponent<game::MilitaryUnitManager>();
        if (!controller || !army) {
            error = "the leader template lacks one of the squad's components";
            return;
        }
        controller->verticleSpeed = 0;  // the fight stays where the targets are
        auto* manager = world.CreateObject("GameManager")->AddComponent<game::GameManager>();

        world.RunFrame();  // Starts: the army from the stats, armed; the manager takes control
        manager->PlayingGame();
        if (bench::GrowArmy(*leader, soldiers, error) &&
            bench::PlaceTargets(*assets, *leader, glm::vec3(0), soldiers, hits, error))
            bench::FillBulletPools(world, *leader, soldiers, error);
    }
};

// Soldiers whose search has settled on a living target.
int SoldiersWithGoal(const game::MilitaryUnitManager& army) {
    int count = 0;
    for (const auto& entry : army.TroopsList)
        if (const game::SoldierAgent* soldier = entry.Get(); soldier && soldier->goalHealth) ++count;
    return count;
}

// Runs the fight until every soldier aims at a target; false, with the reason on the state, when
// the world could not be built or some soldier found nothing to aim at.
bool WarmUp(benchmark::State& state, SquadWorld& squad, int soldiers) {
    if (!squad.Ok()) {
        state.SkipWithError(squad.error.c_str());
        return false;
    }
    squad.world.RunFrames(int(kWarmUpSeconds / engine::FrameClock::kHeadlessFrameTime));
    if (const int aiming = SoldiersWithGoal(*squad.army); aiming != soldiers) {
        const std::string message = std::to_string(soldiers - aiming) + " soldiers found no target";
        state.SkipWithError(message.c_str());
        return false;
    }
    return true;
}

void BM_SquadFrame(benchmark::State& state) {
    const auto soldiers = static_cast<int>(state.range(0));
    SquadWorld squad(soldiers);
    if (!WarmUp(state, squad, soldiers)) return;
    engine::Engine& world = squad.world;
    const size_t objectsWarm = world.ActiveScene().Objects().size();
    const uint64_t hitsBefore = squad.hits;

    const uint64_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) world.RunFrame();
    const uint64_t allocations = bench::AllocationCount() - allocationsBefore;

    if (squad.army->TroopCount() != soldiers) state.SkipWithError("soldiers died during the run");
    const double frames = double(state.iterations());
    if (frames >= 60 && squad.hits == hitsBefore) state.SkipWithError("a second of volleys hit nothing");
    state.SetItemsProcessed(state.iterations() * soldiers);
    state.counters["soldiers"] = double(soldiers);
    state.counters["allocs/frame"] = double(allocations) / frames;
    state.counters["hits/frame"] = double(squad.hits - hitsBefore) / frames;
    state.counters["objects_grown"] = double(world.ActiveScene().Objects().size()) - double(objectsWarm);
    // Seconds per frame spread over the army: flat when the cost grows linearly.
    state.counters["per_soldier"] = benchmark::Counter(frames * soldiers, benchmark::Counter::kIsRate |
                                                                              benchmark::Counter::kInvert);
}
BENCHMARK(BM_SquadFrame)->Arg(10)->Arg(50)->Arg(150)->Arg(500)->Unit(benchmark::kMicrosecond);

// The spread of frame times over a minute of the same fight: a frame that holds more work than
// the others (every soldier's search at once, say) shows in p99 and max, not in the median.
// Counted in the thread's processor time; `wall_p99_us` gives the same frames by the clock.
void BM_SquadFrameTimes(benchmark::State& state) {
    constexpr int kFrames = 3600;
    const auto soldiers = static_cast<int>(state.range(0));
    SquadWorld squad(soldiers);
    if (!WarmUp(state, squad, soldiers)) return;
    engine::Engine& world = squad.world;
    std::vector<double> micros(kFrames);
    std::vector<double> wallMicros(kFrames);
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t allocationsBefore = bench::AllocationCount();
        for (int frame = 0; frame < kFrames; ++frame) {
            const auto wallStart = std::chrono::steady_clock::now();
            const double start = bench::ThreadMicros();
            world.RunFrame();
            micros[size_t(frame)] = bench::ThreadMicros() - start;
            wallMicros[size_t(frame)] =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - wallStart).count();
        }
        allocations += bench::AllocationCount() - allocationsBefore;
    }
    if (squad.army->TroopCount() != soldiers) state.SkipWithError("soldiers died during the run");
    const auto at = [](std::vector<double>& values, double share) {
        std::sort(values.begin(), values.end());
        return values[std::min(values.size() - 1, size_t(share * double(values.size())))];
    };
    const double p50 = at(micros, 0.50);
    const double p99 = at(micros, 0.99);
    state.counters["soldiers"] = double(soldiers);
    state.counters["frames"] = double(kFrames);
    state.counters["p50_us"] = p50;
    state.counters["p99_us"] = p99;
    state.counters["max_us"] = micros.back();
    state.counters["p99/p50"] = p99 / p50;
    state.counters["wall_p99_us"] = at(wallMicros, 0.99);
    state.counters["allocs/frame"] = double(allocations) / double(kFrames * state.iterations());
}
BENCHMARK(BM_SquadFrameTimes)->Arg(150)->Arg(500)->Iterations(1)->Unit(benchmark::kMillisecond);

// A multiply gate passed by an army at its troop limit: nobody joins, the soldiers swap places,
// the add effect plays, the number over the squad and a floating text show the result. Once the
// floating texts' pool and the tweens are warm, a pass allocates nothing.
void BM_GatePassOnFullArmy(benchmark::State& state) {
    constexpr int kSoldiers = 150;
    SquadWorld squad(kSoldiers);
    if (!squad.Ok()) {
        state.SkipWithError(squad.error.c_str());
        return;
    }
    engine::Engine& world = squad.world;
    const engine::SceneObject* gateTemplate = squad.assets->FindTemplate("templates/track/GateSingle.json");
    game::GateDetector* detector = squad.controller->gateDetector.Get();
    if (!gateTemplate || !detector) {
        state.SkipWithError("the single gate template or the leader's gate detector is missing");
        return;
    }
    engine::SceneObject* assembly = engine::Instantiate(*gateTemplate, glm::vec3(0, 0, 40), glm::quat(1, 0, 0, 0));
    world.RunFrame();  // the gate draws its operand
    auto* gate = assembly->GetComponentInChildren<game::Gate>(true);
    auto strategy = std::make_unique<game::OperatorGate>(game::OperatorType::Multiply);
    strategy->SetOperatorStrategy(std::make_unique<game::Multiplication>(3.0f, 3.0f, 2.0f));
    gate->SetGateStrategy(std::move(strategy));
    const auto pass = [&] {
        assembly->SetActive(true);
        detector->OnGateDetection.Invoke(*gate);
        world.RunFrames(6);
    };
    for (int i = 0; i < 60; ++i) pass();  // floating texts rise for 0.8 s: their pool fills

    const uint64_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) pass();
    const uint64_t allocations = bench::AllocationCount() - allocationsBefore;
    if (squad.army->TroopCount() != kSoldiers) state.SkipWithError("the gate changed a full army's size");
    state.counters["soldiers"] = double(kSoldiers);
    state.counters["allocs/pass"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_GatePassOnFullArmy)->Unit(benchmark::kMicrosecond);

}  // namespace
