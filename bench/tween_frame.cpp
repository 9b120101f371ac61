// Cost of advancing N running tweens for a frame, and whether a steady-state frame allocates
// (looping tweens restart without being remade, so the goal is none).

#include <string>

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"

namespace {

void BM_FrameWithLoopingTweens(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    engine::Engine world({.seed = 1, .echoLog = false});
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* object = world.CreateObject("Coin" + std::to_string(i));
        // a bobbing coin and a pulsing scale, as the track's pickups do
        engine::Tween::LocalMoveY(object->Node(), 1.0f, 0.6f)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
        engine::Tween::Scale(object->Node(), 1.2f, 0.4f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    world.RunFrames(10);  // every tween has started
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) world.RunFrame();
    const uint64_t allocations = bench::AllocationCount() - before;
    const int tweens = 2 * count;
    if (!engine::Tween::IsTweening(world.ActiveScene().Objects().front()->Node()))
        state.SkipWithError("the tweens stopped running");
    state.SetItemsProcessed(state.iterations() * tweens);
    state.counters["tweens"] = double(tweens);
    state.counters["allocs/frame"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_FrameWithLoopingTweens)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
