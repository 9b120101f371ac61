// Cost of copying a template tree into the scene and destroying the copy again, per copy:
// the copy (fields, reference remap), Awake/OnEnable/Start, one Update and the end-of-frame
// destruction with OnDisable/OnDestroy.

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"

namespace {

// Data only: what a pickup or a gate label carries.
class Marker : public engine::Component {
public:
    std::string label = "marker";
    int value = 0;
    glm::vec3 offset{0};

    static void Reflect(engine::TypeBuilder<Marker>& t) {
        t.Field("label", &Marker::label).Field("value", &Marker::value).Field("offset", &Marker::offset);
    }
};

// Follows another object of the same tree, so its reference must be remapped into the copy.
class Follower : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> target;
    float speed = 2;

    static void Reflect(engine::TypeBuilder<Follower>& t) {
        t.Field("target", &Follower::target).Field("speed", &Follower::speed);
    }

protected:
    void Update() override {
        if (engine::SceneObject* followed = target.Get()) {
            const glm::vec3 toward = followed->Node().Position() - Node().Position();
            Node().Translate(toward * speed * engine::Time::DeltaTime(), engine::Space::World);
        }
    }
};

constexpr int kTreeSize = 20;

// A root with four branches of four leaves (one branch has three): 20 objects, each with a
// Marker and a Follower that follows its parent (the root follows its last leaf).
engine::SceneObject* BuildTemplate(engine::Engine& world) {
    engine::Scene& store = world.TemplateStore();
    std::vector<engine::SceneObject*> objects;
    engine::SceneObject* root = world.CreateObject("Squad", &store);
    objects.push_back(root);
    for (int branch = 0; objects.size() < kTreeSize; ++branch) {
        engine::SceneObject* limb = world.CreateObject("Branch" + std::to_string(branch), &store);
        limb->Node().SetParent(&root->Node(), false);
        limb->Node().SetLocalPosition({float(branch), 0, 0});
        objects.push_back(limb);
        for (int leaf = 0; leaf < 4 && objects.size() < kTreeSize; ++leaf) {
            engine::SceneObject* tip = world.CreateObject("Leaf" + std::to_string(leaf), &store);
            tip->Node().SetParent(&limb->Node(), false);
            tip->Node().SetLocalPosition({0, 0, float(leaf + 1)});
            objects.push_back(tip);
        }
    }
    for (size_t i = 0; i < objects.size(); ++i) {
        engine::SceneObject* object = objects[i];
        auto* marker = object->AddComponent<Marker>();
        marker->label = object->Name();
        marker->value = int(i);
        marker->offset = {0, float(i), 0};
        auto* follower = object->AddComponent<Follower>();
        engine::SceneNode* parent = object->Node().Parent();
        follower->target = parent ? &parent->Owner() : objects.back();
    }
    return root;
}

// The copy's references must point into the copy, not back at the template.
bool RemappedIntoCopy(engine::SceneObject& copy, const engine::SceneObject& original) {
    const auto* follower = copy.GetComponent<Follower>();
    const engine::SceneObject* target = follower ? follower->target.Get() : nullptr;
    return target && target != &original && target->Node().IsChildOf(copy.Node()) && !target->IsTemplate();
}

void BM_InstantiateDestroyTemplate(benchmark::State& state) {
    const auto copies = static_cast<int>(state.range(0));
    engine::Engine world({.seed = 1, .echoLog = false});
    const engine::SceneObject* original = BuildTemplate(world);
    world.ActiveScene();
    world.RunFrames(2);

    engine::SceneObject* probe = world.Instantiate(*original);
    if (!RemappedIntoCopy(*probe, *original)) {
        state.SkipWithError("the copy's Follower does not follow an object of the copy");
        return;
    }
    world.Destroy(*probe);
    world.RunFrame();

    std::vector<engine::SceneObject*> made;
    made.reserve(size_t(copies));
    const uint64_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        for (int i = 0; i < copies; ++i) made.push_back(world.Instantiate(*original));
        for (engine::SceneObject* copy : made) world.Destroy(*copy);
        world.RunFrame();
        made.clear();
    }
    const uint64_t allocations = bench::AllocationCount() - allocationsBefore;

    if (!world.ActiveScene().Objects().empty()) state.SkipWithError("destroyed copies are still in the scene");
    state.SetItemsProcessed(state.iterations() * copies);
    state.counters["objects/copy"] = kTreeSize;
    state.counters["allocs/copy"] = double(allocations) / double(state.iterations() * copies);
    state.counters["time/copy"] =
        benchmark::Counter(double(copies), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_InstantiateDestroyTemplate)->Arg(1)->Arg(16)->Arg(128)->Unit(benchmark::kMicrosecond);

}  // namespace
