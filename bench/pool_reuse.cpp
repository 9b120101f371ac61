// Cost of handing a pooled object out and taking it back, per object, on a warm pool: what
// every bullet, damage number and soldier pays instead of a copy and a destruction. The
// steady state should allocate nothing.

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "game/core/IPoolable.h"
#include "game/core/PoolHelper.h"

namespace {

// What a projectile carries: a speed it moves at, and a reset when the pool hands it out.
class Projectile : public engine::Behaviour, public game::IPoolable {
public:
    float speed = 20;
    float travelled = 0;

    static void Reflect(engine::TypeBuilder<Projectile>& t) { t.Field("speed", &Projectile::speed); }
    void OnReuse() override { travelled = 0; }
    void OnRelease() override {}

protected:
    void Update() override {
        const float step = speed * engine::Time::DeltaTime();
        travelled += step;
        Node().Translate({0, 0, step});
    }
};

// Data only: a trail and a glow under the projectile.
class Look : public engine::Component {
public:
    std::string material = "tracer";
    static void Reflect(engine::TypeBuilder<Look>& t) { t.Field("material", &Look::material); }
};

engine::SceneObject* BuildTemplate(engine::Engine& world) {
    engine::Scene& store = world.TemplateStore();
    engine::SceneObject* root = world.CreateObject("Bullet", &store);
    root->AddComponent<Projectile>();
    for (const char* part : {"Trail", "Glow"}) {
        engine::SceneObject* child = world.CreateObject(part, &store);
        child->Node().SetParent(&root->Node(), false);
        child->AddComponent<Look>();
    }
    return root;
}

// Reuse at a place under a parent, one frame with all of them active, release keeping the
// parent: the calls a volley of bullets makes.
void BM_PoolReuseReleaseWarm(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    engine::Engine world({.seed = 1, .echoLog = false});
    const engine::SceneObject* source = BuildTemplate(world);
    engine::SceneObject* volley = world.CreateObject("Volley");
    std::vector<engine::SceneObject*> made(size_t(count), nullptr);
    const glm::quat facing(1, 0, 0, 0);

    auto cycle = [&] {
        for (int i = 0; i < count; ++i)
            made[size_t(i)] = game::PoolHelper::Reuse(*source, {float(i), 1, 0}, facing, &volley->Node());
        world.RunFrame();
        for (engine::SceneObject* bullet : made) game::PoolHelper::Release(*bullet, true);
    };
    // Warm: the pool holds `count` free instances and the engine's lists have grown.
    for (int i = 0; i < 3; ++i) cycle();
    const size_t objectsWarm = world.ActiveScene().Objects().size();

    const uint64_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) cycle();
    const uint64_t allocations = bench::AllocationCount() - allocationsBefore;

    if (world.ActiveScene().Objects().size() != objectsWarm) state.SkipWithError("the warm pool made new instances");
    if (made.front()->GetComponent<Projectile>()->travelled <= 0) state.SkipWithError("the projectiles never updated");
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["allocs/cycle"] = double(allocations) / double(state.iterations() * count);
}
BENCHMARK(BM_PoolReuseReleaseWarm)->Arg(16)->Arg(256)->Arg(2048)->Unit(benchmark::kMicrosecond);

// Reuse and Release alone, no frame between: the pool's own bookkeeping.
void BM_PoolReuseReleaseOnly(benchmark::State& state) {
    engine::Engine world({.seed = 1, .echoLog = false});
    engine::Scene& store = world.TemplateStore();
    engine::SceneObject* source = world.CreateObject("Spark", &store);
    source->AddComponent<Look>();
    game::PoolHelper::Release(*game::PoolHelper::Reuse(*source));

    const uint64_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        engine::SceneObject* spark = game::PoolHelper::Reuse(*source, {1, 2, 3}, glm::quat(1, 0, 0, 0));
        game::PoolHelper::Release(*spark);
        benchmark::DoNotOptimize(spark);
    }
    const uint64_t allocations = bench::AllocationCount() - allocationsBefore;
    state.counters["allocs/cycle"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_PoolReuseReleaseOnly);

// Levels torn down one after another, a busy one (2,048 bullets out at once) and a quiet one (64):
// each teardown gives the pools' spares back, so after every pair the engine holds as many
// objects (`objects_held`) as it did before the first busy level, not what that level needed.
void BM_PoolLevelTeardowns(benchmark::State& state) {
    engine::Engine world({.seed = 1, .echoLog = false});
    const engine::SceneObject* source = BuildTemplate(world);
    std::vector<engine::SceneObject*> made;
    made.reserve(2048);
    // The objects alive while the level's bullets are all out.
    auto level = [&](int count) {
        made.clear();
        for (int i = 0; i < count; ++i) made.push_back(game::PoolHelper::Reuse(*source));
        world.RunFrame();
        const size_t busy = world.Objects().LiveCount();
        for (engine::SceneObject* bullet : made) game::PoolHelper::Release(*bullet);
        game::PoolHelper::ReleaseSpares();
        world.RunFrame();
        return busy;
    };
    level(64);
    const size_t quietLevel = world.Objects().LiveCount();
    size_t held = 0, busy = 0;
    for (auto _ : state) {
        busy = level(2048);
        level(64);
        held = world.Objects().LiveCount();
    }
    if (held != quietLevel) state.SkipWithError("a quiet level after a busy one holds more than before it");
    state.counters["objects_held"] = double(held);
    state.counters["objects_in_busy_level"] = double(busy);
}
BENCHMARK(BM_PoolLevelTeardowns)->Unit(benchmark::kMillisecond);

}  // namespace
