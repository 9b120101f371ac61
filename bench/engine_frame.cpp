// Cost of one frame against the number of behaviours, and the heap allocations a steady-state
// frame makes (the goal is none).

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"

namespace {

// Drifts along a slow circle, so every frame writes its node and reads the clock.
class Drifter : public engine::Behaviour {
public:
    float speed = 1.5f;
    float turnRate = 0.7f;

    static void Reflect(engine::TypeBuilder<Drifter>& t) {
        t.Field("speed", &Drifter::speed).Field("turnRate", &Drifter::turnRate);
    }

protected:
    void Update() override {
        const float dt = engine::Time::DeltaTime();
        _heading += turnRate * dt;
        Node().Translate({std::cos(_heading) * speed * dt, 0, std::sin(_heading) * speed * dt}, engine::Space::World);
    }

private:
    float _heading = 0;
};

// Only counts its updates: what the frame loop itself costs per behaviour.
class Ticker : public engine::Behaviour {
public:
    uint64_t ticks = 0;

    static void Reflect(engine::TypeBuilder<Ticker>&) {}

protected:
    void Update() override { ++ticks; }
};

void ReportFrame(benchmark::State& state, uint64_t allocations, int behaviours) {
    state.SetItemsProcessed(state.iterations() * behaviours);
    state.counters["behaviours"] = double(behaviours);
    state.counters["allocs/frame"] = double(allocations) / double(state.iterations());
}

void BM_FrameWithActiveBehaviours(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    engine::Engine world({.seed = 1, .echoLog = false});
    engine::SceneObject* first = nullptr;
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* object = world.CreateObject("Drifter" + std::to_string(i));
        const int row = i / 100;  // a 100-wide grid
        object->Node().SetLocalPosition({float(i % 100), 0, float(row)});
        object->AddComponent<Drifter>()->turnRate = 0.5f + float(i % 7) * 0.1f;
        if (!first) first = object;
    }
    // Starts run and behaviour lists settle in the first frames; measure the steady state.
    world.RunFrames(3);
    const glm::vec3 before = first->Node().Position();

    const uint64_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) world.RunFrame();
    const uint64_t allocations = bench::AllocationCount() - allocationsBefore;

    if (first->Node().Position() == before) state.SkipWithError("the behaviours did not move: Update never ran");
    ReportFrame(state, allocations, count);
}
BENCHMARK(BM_FrameWithActiveBehaviours)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

// 1,000 active behaviours beside a pool of inactive objects that carry behaviours too (pooled
// soldiers, bullets, damage numbers): the pool should cost next to nothing per frame. The pool
// is filled either with objects that have run (returned to the pool) or with objects hidden
// before their first frame (a pool warmed up at load).
void BM_FrameBesideInactivePool(benchmark::State& state) {
    constexpr int kActive = 1000;
    const auto pooled = static_cast<int>(state.range(0));
    const bool startedBeforePooling = state.range(1) != 0;
    engine::Engine world({.seed = 1, .echoLog = false});
    std::vector<Ticker*> active;
    std::vector<engine::SceneObject*> pool;
    for (int i = 0; i < kActive + pooled; ++i) {
        engine::SceneObject* object = world.CreateObject("Pooled" + std::to_string(i));
        auto* ticker = object->AddComponent<Ticker>();
        // interleaved, as a pool refilled during play would be
        if (i % (pooled / kActive + 1) == 0 && int(active.size()) < kActive)
            active.push_back(ticker);
        else
            pool.push_back(object);
    }
    if (startedBeforePooling) world.RunFrame();
    for (engine::SceneObject* object : pool) object->SetActive(false);
    world.RunFrames(3);
    const uint64_t ticksBefore = active.front()->ticks;

    const uint64_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) world.RunFrame();
    const uint64_t allocations = bench::AllocationCount() - allocationsBefore;

    if (active.front()->ticks - ticksBefore != uint64_t(state.iterations()))
        state.SkipWithError("an active behaviour missed updates");
    ReportFrame(state, allocations, kActive);
}
BENCHMARK(BM_FrameBesideInactivePool)
    ->ArgNames({"pooled", "started"})
    ->ArgsProduct({{0, 10000, 50000}, {1, 0}})
    ->Unit(benchmark::kMicrosecond);

// The same frame with a behaviour that does almost nothing: the engine's own cost per update.
void BM_FrameDispatchOnly(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    engine::Engine world({.seed = 1, .echoLog = false});
    Ticker* first = nullptr;
    for (int i = 0; i < count; ++i) {
        auto* ticker = world.CreateObject("Ticker" + std::to_string(i))->AddComponent<Ticker>();
        if (!first) first = ticker;
    }
    world.RunFrames(3);
    const uint64_t ticksBefore = first->ticks;

    const uint64_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) world.RunFrame();
    const uint64_t allocations = bench::AllocationCount() - allocationsBefore;

    if (first->ticks - ticksBefore != uint64_t(state.iterations())) state.SkipWithError("a behaviour missed updates");
    ReportFrame(state, allocations, count);
}
BENCHMARK(BM_FrameDispatchOnly)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
