// One frame of the game at its heaviest, as the app runs it: the shipped game scene with its
// interface, the platform stand-ins installed the way the app installs them, and a level begun
// from the in-game page. On it an army of 300 fires at 200 monsters that are sent in again from
// a ring around the squad whenever one falls; most volleys fly their whole life past them, so
// that about 600 bullets are in flight. The frame's cost is the game's, the interface's and the platform hand-off's
// together; its spread shows in p50, p99 and max (the goal searches and volleys fall on fixed
// frames, as the rules put them), and a steady frame should allocate nothing.
//
// Beside it, what the platform hand-off alone costs a frame, with nothing due and with a report
// due every frame.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/gtc/quaternion.hpp>

#include "bench/support/AllocationCounter.h"
#include "bench/support/MonsterRing.h"
#include "bench/support/ShippedGame.h"
#include "bench/support/SquadSetup.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameClock.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformOptions.h"
#include "engine/platform/PlatformService.h"
#include "engine/platform/PlatformWorker.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "game/combat/HealthComponent.h"
#include "game/combat/MissileMover.h"
#include "game/core/EventDispatcher.h"
#include "game/flow/GameManager.h"
#include "game/squad/MilitaryUnitCommander.h"
#include "game/squad/MilitaryUnitManager.h"
#include "game/squad/PlayerController.h"

namespace {

constexpr int kGameSceneIndex = 1;
constexpr int kSoldiers = 300;
constexpr int kMonsters = 200;
constexpr float kArmyCount = 1e6f;       // kept there: the monsters' attacks never thin the army
constexpr float kWarmUpSeconds = 6.0f;   // pools, tweens and every monster's first lives
constexpr float kRingBeyond = 8.0f;      // monsters come in this far outside the formation
constexpr float kRingDepth = 10.0f;
constexpr float kDetectionRange = 40.0f;

// The shipped game scene running a level, with the fight above on it.
class FullLoad {
public:
    FullLoad() : world({.seed = 1, .echoLog = false}) {
        assets = bench::LoadShippedGame(world, types, error);
        if (!assets) return;
        engine::Platform::Install(world, engine::PlatformOptions{});
        world.EmplaceService<engine::SceneManager>(world, *assets).LoadSceneNow(kGameSceneIndex);
        world.RunFrames(30);  // the main menu is up
        Begin();
        if (Ok()) PrepareMonsters();
    }

    bool Ok() const { return error.empty(); }

    // Every fallen monster is sent in again; the army's count is put back where it was.
    void Frame() {
        _ring.SendIn();
        world.RunFrame();
        if (game::HealthComponent* count = _armyCount.Get()) count->health = kArmyCount;  // no event: no HUD text
    }

    int BulletsInFlight() const {
        std::vector<game::MissileMover*> bullets;
        world.FindObjectsOfType(bullets);
        return int(bullets.size());
    }
    int MonstersUp() const { return _ring.Up(); }

    engine::Engine world;
    engine::TypeRegistry types;
    engine::AssetDatabase* assets = nullptr;
    game::MilitaryUnitManager* army = nullptr;
    std::string error;

private:
    // What the in-game page's start does, then the squad grown and armed where the level put it.
    void Begin() {
        engine::SceneObject* leader = world.FindWithTag("Player");
        auto* controller = leader ? leader->GetComponent<game::PlayerController>() : nullptr;
        army = leader ? leader->GetComponent<game::MilitaryUnitManager>() : nullptr;
        _armyCount = engine::Ref<game::HealthComponent>(leader ? leader->GetComponent<game::HealthComponent>() : nullptr);
        if (!controller || !army || !_armyCount || !game::GameManager::Instance()) {
            error = "the game scene lacks its GameManager, or the leader its controller, army or count";
            return;
        }
        game::EventDispatcher::Instance().PostEvent(game::EventID::ShowInGameUIEvent);
        game::GameManager::Instance()->PlayingGame();
        controller->verticleSpeed = 0;  // the fight stays at the start of the track
        world.RunFrame();
        _centre = leader->Node().Position();
        if (const auto* commander = leader->GetComponent<game::MilitaryUnitCommander>()) _spacing = commander->distanceFactor;
        if (bench::GrowArmy(*leader, kSoldiers, error)) bench::FillBulletPools(world, *leader, kSoldiers, error);
        _armyCount->health = kArmyCount;
    }

    void PrepareMonsters() {
        const float formation = std::sqrt(float(kSoldiers - 1)) * _spacing;  // the formation's radius
        _ring.Prepare(*assets, kMonsters,
                      {.centre = _centre, .inner = formation + kRingBeyond, .outer = formation + kRingBeyond + kRingDepth,
                       .detectionRange = kDetectionRange},
                      error);
    }

    glm::vec3 _centre{0};
    float _spacing = 1;  // the formation's distance factor
    engine::Ref<game::HealthComponent> _armyCount;
    bench::MonsterRing _ring;
};

double At(std::vector<double>& values, double share) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(share * double(values.size())))];
}

// Frame times in the main thread's processor time, so that waiting for a core on a shared
// machine does not count; `wall_p99_us` gives the same frames by the clock, the platform
// threads' work included.
void BM_FullLoadFrameTimes(benchmark::State& state) {
    constexpr int kFrames = 1800;
    constexpr int kCountEvery = 30;
    FullLoad game;
    if (!game.Ok()) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    for (int i = 0; i < int(kWarmUpSeconds / engine::FrameClock::kHeadlessFrameTime); ++i) game.Frame();
    std::vector<double> micros(kFrames);
    std::vector<double> wallMicros(kFrames);
    uint64_t allocations = 0;
    double bullets = 0;
    double monsters = 0;
    int counts = 0;
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame) {
            const uint64_t allocationsBefore = bench::AllocationCount();
            const auto wallStart = std::chrono::steady_clock::now();
            const double start = bench::ThreadMicros();
            game.Frame();
            micros[size_t(frame)] = bench::ThreadMicros() - start;
            wallMicros[size_t(frame)] =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - wallStart).count();
            allocations += bench::AllocationCount() - allocationsBefore;
            if (frame % kCountEvery == 0) {  // outside the measured frame: the search allocates
                bullets += game.BulletsInFlight();
                monsters += game.MonstersUp();
                ++counts;
            }
        }
    }
    if (game.army->TroopCount() != kSoldiers) state.SkipWithError("soldiers died: the count was not kept up");
    if (bullets == 0) state.SkipWithError("the squad fired no volley");
    const double frames = double(kFrames) * double(state.iterations());
    state.counters["soldiers"] = double(game.army->TroopCount());
    state.counters["monsters"] = monsters / counts;
    state.counters["bullets"] = bullets / counts;
    state.counters["p50_us"] = At(micros, 0.50);
    state.counters["p99_us"] = At(micros, 0.99);
    state.counters["max_us"] = micros.back();
    state.counters["wall_p99_us"] = At(wallMicros, 0.99);
    state.counters["allocs/frame"] = double(allocations) / frames;
}
BENCHMARK(BM_FullLoadFrameTimes)->Iterations(1)->Unit(benchmark::kMillisecond);

// The platform's frame-start hand-off alone, in an engine with nothing else to run: with nothing due
// (most frames of a game) and with one report due every frame (a stand-in that keeps
// re-scheduling itself). Processor time of both threads counts, as the `cpu` column shows only
// the main thread's: `wall` is the figure.
void BM_PlatformHandOff(benchmark::State& state) {
    const bool reportEveryFrame = state.range(0) != 0;
    engine::Engine world({.seed = 1, .echoLog = false});
    engine::PlatformService& platform = engine::Platform::Install(world, engine::PlatformOptions{});
    uint64_t reports = 0;
    for (auto _ : state) {
        if (reportEveryFrame) platform.Ads().Worker().Schedule(0, [&reports] { ++reports; });
        world.RunFrame();
    }
    if (reportEveryFrame && reports != uint64_t(state.iterations())) state.SkipWithError("a due report did not run");
    state.counters["reports/frame"] = double(reports) / double(state.iterations());
}
BENCHMARK(BM_PlatformHandOff)->ArgName("report_every_frame")->Arg(0)->Arg(1)->UseRealTime();

}  // namespace
