// Physics queries on a track-like scene: the cost of one physics step with the game's query load
// (sphere overlaps for sensors, goal searches and blasts; sphere sweeps for bullets and rockets;
// trigger detection for everything that moved), and the cost of one query against the number of
// colliders at constant density, which the broadphase should keep nearly flat. A brute-force
// scan over every collider is measured beside it for contrast.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereCollider.h"

namespace {

constexpr float kTrackWidth = 20;
constexpr float kLengthPer2000 = 400;  // a 20 x 400 track holds 2,000 colliders

struct Track {
    float length = 0;
    std::vector<engine::Collider*> colliders;
    std::vector<engine::PhysicsBody*> movers;
};

// Soldiers, monsters, coins, gates and obstacles: small shapes of every kind, a quarter of them
// triggers, on four layers, and `moverShare` of them moving along the track.
Track BuildTrack(engine::Engine& world, int count, float moverShare, uint32_t seed) {
    std::mt19937 rng(seed);
    auto uniform = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(rng); };
    Track track;
    track.length = kLengthPer2000 * float(count) / 2000.0f;
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* object = world.CreateObject("C" + std::to_string(i));
        object->Node().SetPosition(
            {uniform(-kTrackWidth / 2, kTrackWidth / 2), uniform(0, 2), uniform(0, track.length)});
        object->Node().SetEulerAngles({0, uniform(0, 360), 0});
        object->SetLayer(int(rng() % 4));
        engine::Collider* collider;
        switch (i % 10) {
            case 0:
            case 1:
            case 2:
            case 3: {
                auto* sphere = object->AddComponent<engine::SphereCollider>();
                sphere->SetRadius(uniform(0.3f, 1));
                collider = sphere;
                break;
            }
            case 4:
            case 5:
            case 6: {
                auto* box = object->AddComponent<engine::BoxCollider>();
                box->SetSize({uniform(0.5f, 3), uniform(0.5f, 2), uniform(0.5f, 2)});
                collider = box;
                break;
            }
            default: {
                auto* capsule = object->AddComponent<engine::CapsuleCollider>();
                capsule->SetRadius(uniform(0.3f, 0.5f));
                capsule->SetHeight(1.8f);
                collider = capsule;
                break;
            }
        }
        collider->SetTrigger(rng() % 4 == 0);
        track.colliders.push_back(collider);
        if (uniform(0, 1) < moverShare) {
            auto* body = object->AddComponent<engine::PhysicsBody>();
            body->isKinematic = true;
            body->velocity = {uniform(-1, 1), 0, uniform(3, 8)};
            track.movers.push_back(body);
        }
    }
    return track;
}

struct Query {
    glm::vec3 point;
    float radius;
    glm::vec3 direction;
    float distance;
};

std::vector<Query> MakeQueries(const Track& track, int count, float minRadius, float maxRadius, uint32_t seed) {
    std::mt19937 rng(seed);
    auto uniform = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(rng); };
    std::vector<Query> queries;
    for (int i = 0; i < count; ++i) {
        const bool rocket = i % 10 == 0;
        queries.push_back({{uniform(-kTrackWidth / 2, kTrackWidth / 2), uniform(0, 2), uniform(0, track.length)},
                           uniform(minRadius, maxRadius),
                           rocket ? glm::vec3(0, -1, 0) : glm::vec3(uniform(-0.2f, 0.2f), 0, 1),
                           rocket ? 0.8f : 1.0f});
    }
    return queries;
}

// Keeps the movers on the track: each turns back at either end.
void TurnMoversAtTheEnds(const Track& track) {
    for (engine::PhysicsBody* body : track.movers) {
        const float z = body->Node().Position().z;
        if ((z > track.length && body->velocity.z > 0) || (z < 0 && body->velocity.z < 0))
            body->velocity.z = -body->velocity.z;
    }
}

// One physics step of the game's load: 500 overlaps, 1,000 sweeps, then the step itself
// (integration of the movers and trigger detection).
void BM_PhysicsStep(benchmark::State& state) {
    engine::Engine world({.seed = 1, .echoLog = false});
    const Track track = BuildTrack(world, 2000, 0.1f, 42);
    const std::vector<Query> overlaps = MakeQueries(track, 500, 1, 6, 7);
    const std::vector<Query> sweeps = MakeQueries(track, 1000, 0.1f, 0.2f, 8);
    std::vector<engine::Collider*> buffer(50);
    int64_t found = 0;
    auto step = [&] {
        for (const Query& q : overlaps) found += engine::Physics::OverlapSphere(q.point, q.radius, buffer);
        for (const Query& q : sweeps) {
            engine::RaycastHit hit;
            found += engine::Physics::SphereCast(q.point, q.radius, q.direction, q.distance, hit);
        }
        world.RunFrame(engine::FrameClock::kFixedDeltaTime);  // exactly one physics step
        TurnMoversAtTheEnds(track);
    };
    // the first steps grow the scratch lists and make the cells the movers enter
    for (int i = 0; i < 200; ++i) step();
    found = 0;

    const uint64_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) step();
    const uint64_t allocations = bench::AllocationCount() - allocationsBefore;
    benchmark::DoNotOptimize(found);
    if (found == 0) state.SkipWithError("the queries found nothing: the scene is not where they look");

    const engine::PhysicsWorld& physics = engine::Physics::World();
    state.counters["colliders"] = double(physics.ColliderCount());
    state.counters["movers"] = double(track.movers.size());
    state.counters["contacts"] = double(physics.ContactCount());
    state.counters["found/step"] = double(found) / double(state.iterations());
    state.counters["allocs/step"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

// The physics step alone (integration and trigger detection), without the queries.
void BM_TriggerDetectionStep(benchmark::State& state) {
    engine::Engine world({.seed = 1, .echoLog = false});
    const Track track = BuildTrack(world, 2000, float(state.range(0)) / 100.0f, 42);
    for (int i = 0; i < 200; ++i) {
        world.RunFrame(engine::FrameClock::kFixedDeltaTime);
        TurnMoversAtTheEnds(track);
    }
    const uint64_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        world.RunFrame(engine::FrameClock::kFixedDeltaTime);
        TurnMoversAtTheEnds(track);
    }
    const uint64_t allocations = bench::AllocationCount() - allocationsBefore;
    state.counters["movers"] = double(track.movers.size());
    state.counters["contacts"] = double(engine::Physics::World().ContactCount());
    state.counters["allocs/step"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_TriggerDetectionStep)->ArgName("moving%")->Arg(5)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

// The family sizes: the same density over a track 100 to 1,600 units long.
void ColliderCounts(benchmark::internal::Benchmark* family) {
    for (const int count : {500, 1000, 2000, 4000, 8000}) family->Arg(count);
    family->Unit(benchmark::kMicrosecond);
}

void ReportPerQuery(benchmark::State& state, size_t queries, uint64_t allocations, int colliders) {
    state.counters["colliders"] = double(colliders);
    state.counters["ns/query"] = benchmark::Counter(
        double(queries) * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs/query"] = double(allocations) / double(state.iterations() * queries);
}

// Per-query cost against the number of colliders at constant density (the track grows longer).
void BM_OverlapSphereByColliderCount(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    engine::Engine world({.seed = 1, .echoLog = false});
    const Track track = BuildTrack(world, count, 0, 42);
    const std::vector<Query> queries = MakeQueries(track, 1000, 3, 3, 7);
    std::vector<engine::Collider*> buffer(50);
    int64_t found = 0;
    for (const Query& q : queries) engine::Physics::OverlapSphere(q.point, q.radius, buffer);  // grows the scratch
    const uint64_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state)
        for (const Query& q : queries) found += engine::Physics::OverlapSphere(q.point, q.radius, buffer);
    const uint64_t allocations = bench::AllocationCount() - allocationsBefore;
    benchmark::DoNotOptimize(found);
    ReportPerQuery(state, queries.size(), allocations, count);
    state.counters["found/query"] = double(found) / double(state.iterations() * queries.size());
}
BENCHMARK(BM_OverlapSphereByColliderCount)->Apply(ColliderCounts);

void BM_SphereCastByColliderCount(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    engine::Engine world({.seed = 1, .echoLog = false});
    const Track track = BuildTrack(world, count, 0, 42);
    const std::vector<Query> queries = MakeQueries(track, 1000, 0.15f, 0.15f, 8);
    int64_t hits = 0;
    const uint64_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        for (const Query& q : queries) {
            engine::RaycastHit hit;
            hits += engine::Physics::SphereCast(q.point, q.radius, q.direction, q.distance, hit);
        }
    }
    const uint64_t allocations = bench::AllocationCount() - allocationsBefore;
    benchmark::DoNotOptimize(hits);
    ReportPerQuery(state, queries.size(), allocations, count);
}
BENCHMARK(BM_SphereCastByColliderCount)->Apply(ColliderCounts);

// The same overlaps answered by testing every collider: what the grid saves.
void BM_OverlapSphereBruteForce(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    engine::Engine world({.seed = 1, .echoLog = false});
    const Track track = BuildTrack(world, count, 0, 42);
    const std::vector<Query> queries = MakeQueries(track, 1000, 3, 3, 7);
    std::vector<engine::ColliderShape> shapes;
    for (engine::Collider* collider : track.colliders) shapes.push_back(collider->WorldShape());
    int64_t found = 0;
    for (auto _ : state)
        for (const Query& q : queries)
            for (const engine::ColliderShape& shape : shapes) found += shape.OverlapsSphere(q.point, q.radius);
    benchmark::DoNotOptimize(found);
    ReportPerQuery(state, queries.size(), 0, count);
}
BENCHMARK(BM_OverlapSphereBruteForce)->Apply(ColliderCounts);

}  // namespace
