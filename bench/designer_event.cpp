// Invoking a designer-wired event (a button's click, a blast's onEnter) against the number of
// bindings, and the heap allocations one invoke makes (the goal is none).

#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/reflect/DesignerEvent.h"
#include "engine/reflect/Reflect.h"

namespace {

// The wired operation: counts its calls, so a run can check that every binding fired.
class Receiver : public engine::Component {
public:
    uint64_t calls = 0;
    void Receive() { ++calls; }

    static void Reflect(engine::TypeBuilder<Receiver>& t) { t.Operation("Receive", &Receiver::Receive); }
};

void BM_DesignerEventInvoke(benchmark::State& state) {
    const auto bindings = static_cast<int>(state.range(0));
    engine::Engine world({.seed = 1, .echoLog = false});
    std::vector<Receiver*> receivers;
    engine::DesignerEvent event;
    for (int i = 0; i < bindings; ++i) {
        auto* receiver = world.CreateObject("Receiver" + std::to_string(i))->AddComponent<Receiver>();
        receivers.push_back(receiver);
        event.AddBinding(receiver, "Receive");
    }
    world.RunFrames(1);

    const uint64_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) event.Invoke();
    const uint64_t allocations = bench::AllocationCount() - allocationsBefore;

    bool everyBindingFired = true;
    for (const Receiver* receiver : receivers) everyBindingFired &= receiver->calls == uint64_t(state.iterations());
    if (!everyBindingFired) state.SkipWithError("a binding missed an invoke");
    state.SetItemsProcessed(state.iterations() * bindings);
    state.counters["bindings"] = double(bindings);
    state.counters["allocs/invoke"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_DesignerEventInvoke)->Arg(1)->Arg(4)->Arg(32);

}  // namespace
