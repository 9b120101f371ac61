// The lifecycle rules, each as a recorded list of "object.callback" entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using enginetest::Recording;

namespace {

// Tests compare rec.entries, the list that Recording components write to, and clear it to separate
// the callbacks of the setup from those of the frames being checked.
class LifecycleTest : public enginetest::EngineFixture {
protected:
    // On an active object AddComponent already runs Awake and OnEnable, before a label can be set,
    // so those entries carry the object's name and are rewritten afterwards. On an inactive object
    // nothing is recorded yet, and the label only affects later entries.
    Recording* Record(SceneObject* object, const std::string& label = {}) {
        auto* recording = object->AddComponent<Recording>();
        // Only entries that begin with the object's name and a dot are changed: "Second.Awake"
        // becomes "S1.Awake". Entries labelled earlier no longer match, so S2 on the same object
        // leaves them alone. An unlabelled Recording on that object would be renamed too, so label
        // each one where an object holds several.
        if (!label.empty()) {
            // relabel what the add itself recorded
            for (std::string& entry : rec.entries)
                if (entry.rfind(object->Name() + ".", 0) == 0) entry = label + entry.substr(object->Name().size());
            recording->label = label;
        }
        return recording;
    }
};

// Adds a Recording when a frame runs, to show what a behaviour created mid-frame sees.
class Spawner : public Behaviour {
public:
    bool spawned = false;
    static void Reflect(TypeBuilder<Spawner>&) {}

protected:
    void Update() override {
        // Without this guard each frame would add another object and more entries.
        if (spawned) return;
        spawned = true;
        // The new object is active, so Awake and OnEnable are recorded inside this very Update.
        CreateObject("Spawned")->AddComponent<Recording>();
    }
};

using Entries = std::vector<std::string>;

TEST_F(LifecycleTest, AddingToAnActiveObjectCreatesAndEnablesAtOnce) {
    SceneObject* a = Make("A");
    Record(a);
    EXPECT_EQ(rec.entries, (Entries{"A.Awake", "A.OnEnable"}));
    Frames(1);
    // one frame of 1/60 s runs no physics step yet; Start precedes the first Update
    EXPECT_EQ(rec.entries, (Entries{"A.Awake", "A.OnEnable", "A.Start", "A.Update"}));
}

TEST_F(LifecycleTest, CreationWaitsForTheFirstActivation) {
    SceneObject* a = Make("A");
    a->SetActive(false);
    Recording* recording = Record(a);
    EXPECT_TRUE(rec.entries.empty());
    EXPECT_FALSE(recording->IsCreated());
    // Passing frames don't create a component on an inactive object; only the activation below
    // does.
    Frames(3);
    EXPECT_TRUE(rec.entries.empty());
    a->SetActive(true);
    EXPECT_EQ(rec.entries, (Entries{"A.Awake", "A.OnEnable"}));
}

TEST_F(LifecycleTest, ActivationAndDeactivationRunDepthFirst) {
    SceneObject* root = Make("Root");
    SceneObject* left = Make("Left", root);
    Make("LeftChild", left);
    SceneObject* right = Make("Right", root);
    root->SetActive(false);
    // The recorders are added while the root is off, so nothing is recorded until the whole tree
    // is switched on in one call. Child(0) is LeftChild.
    for (SceneNode* node : {&root->Node(), &left->Node(), left->Node().Child(0), &right->Node()})
        Record(&node->Owner());
    root->SetActive(true);
    // Each object gets Awake and OnEnable together before the walk goes down to its children, and
    // Left's whole branch comes before Right.
    EXPECT_EQ(rec.entries, (Entries{"Root.Awake", "Root.OnEnable", "Left.Awake", "Left.OnEnable", "LeftChild.Awake",
                                    "LeftChild.OnEnable", "Right.Awake", "Right.OnEnable"}));
    rec.Clear();
    root->SetActive(false);
    EXPECT_EQ(rec.entries, (Entries{"Root.OnDisable", "Left.OnDisable", "LeftChild.OnDisable", "Right.OnDisable"}));
    // Switching the root off changes the state in the hierarchy but not the children's own flags,
    // so ActiveSelf stays true below.
    EXPECT_FALSE(left->Node().Child(0)->Owner().ActiveInHierarchy());
    EXPECT_TRUE(left->ActiveSelf());
}

TEST_F(LifecycleTest, InactiveChildStaysOutOfItsParentsActivation) {
    SceneObject* root = Make("Root");
    SceneObject* child = Make("Child", root);
    child->SetActive(false);
    Record(root);
    Record(child);
    EXPECT_EQ(rec.entries, (Entries{"Root.Awake", "Root.OnEnable"}));
    // Toggling the parent must not wake a child that is off by its own flag. That Child.Awake
    // appears only in the last list shows the toggle hadn't created it.
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_FALSE(child->ActiveInHierarchy());
    rec.Clear();
    child->SetActive(true);
    EXPECT_EQ(rec.entries, (Entries{"Child.Awake", "Child.OnEnable"}));
}

TEST_F(LifecycleTest, StartRunsBeforeTheFirstPhysicsStep) {
    SceneObject* a = Make("A");
    Record(a);
    rec.Clear();
    // A fixed step is therefore longer than 1/60 s but no longer than 2/60 s. Within a frame the
    // order is Start, the physics step, then Update.
    Frames(2);  // 2/60 s: the second frame holds the first fixed step
    EXPECT_EQ(rec.entries, (Entries{"A.Start", "A.Update", "A.FixedUpdate", "A.Update"}));
}

TEST_F(LifecycleTest, DisabledBehaviourStartsOnlyOnceEnabled) {
    SceneObject* a = Make("A");
    Recording* recording = Record(a);
    // Disabled before any frame has run, so Start is still owed; the three frames below add
    // nothing.
    recording->SetEnabled(false);
    Frames(3);
    EXPECT_EQ(rec.entries, (Entries{"A.Awake", "A.OnEnable", "A.OnDisable"}));
    rec.Clear();
    // Enabling again repeats OnEnable but not Awake, and the Start still owed runs in the next
    // frame.
    recording->SetEnabled(true);
    Frames(1);  // this frame holds a physics step: Start precedes it
    EXPECT_EQ(rec.entries, (Entries{"A.OnEnable", "A.Start", "A.FixedUpdate", "A.Update"}));
}

TEST_F(LifecycleTest, BehavioursRunInObjectCreationOrderThenAddOrder) {
    SceneObject* first = Make("First");
    SceneObject* second = Make("Second");
    // The recorders are added in an order that differs from the creation of their objects, so the
    // two sorting rules give different results: objects by creation first, then components by when
    // they were added.
    Record(second, "S1");
    Record(first, "F1");
    Record(second, "S2");
    Record(first, "F2");  // added last, but its object was created first
    rec.Clear();
    Frames(1);
    Frames(1);
    // Updates come last in a frame and there are four recorders, so the last four entries are the
    // second frame's updates, whatever Start and FixedUpdate entries precede them.
    const Entries updates(rec.entries.end() - 4, rec.entries.end());
    EXPECT_EQ(updates, (Entries{"F1.Update", "F2.Update", "S1.Update", "S2.Update"}));
}

TEST_F(LifecycleTest, BehaviourCreatedDuringUpdateStartsNextFrame) {
    Make("Spawner")->AddComponent<Spawner>();
    // The update walk is still running when Spawned appears, yet it gets neither Start nor Update
    // in this frame.
    Frames(1);
    EXPECT_EQ(rec.entries, (Entries{"Spawned.Awake", "Spawned.OnEnable"}));
    Frames(1);
    EXPECT_EQ(rec.entries, (Entries{"Spawned.Awake", "Spawned.OnEnable", "Spawned.Start", "Spawned.FixedUpdate",
                                    "Spawned.Update"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    SceneObject* parent = Make("Parent");
    SceneObject* child = Make("Child", parent);
    Record(parent);
    Record(child);
    Frames(1);
    rec.Clear();
    // The raw pointers can't be used once the objects are gone, so the outcome is read through
    // Refs.
    Ref<SceneObject> parentRef(parent);
    Ref<SceneObject> childRef(child);
    Destroy(parent);
    EXPECT_TRUE(parentRef);  // still there until the frame ends...
    // The second frame shows that nothing follows the destruction. OnDisable goes through the
    // whole tree before the first OnDestroy, parent before child both times.
    Frames(2);
    // ...but out of the frame loop at once, children included
    EXPECT_EQ(rec.entries, (Entries{"Parent.OnDisable", "Child.OnDisable", "Parent.OnDestroy", "Child.OnDestroy"}));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsItsGameTime) {
    Ref<SceneObject> a(Make("A"));
    Destroy(a.Get(), 0.5f);
    // 0.45 s is short of the 0.5 s delay; the next step brings the total to 0.55 s and passes it.
    Step(0.45f);
    EXPECT_TRUE(a);
    Step(0.1f);
    EXPECT_FALSE(a);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
    SceneObject* a = Make("A");
    Recording* recording = Record(a);
    Ref<Recording> ref(recording);
    // Given the component instead of its object, Destroy leaves the object in place, so using the
    // pointer a after the frame is valid.
    Destroy(recording);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(a->GetComponent<Recording>(), nullptr);
    EXPECT_EQ(rec.entries.back(), "A.OnDestroy");
}

TEST_F(LifecycleTest, NeverCreatedComponentsGetNoCallbacksOnDestroy) {
    SceneObject* a = Make("A");
    // The component never gets Awake, so neither OnDisable nor OnDestroy may follow.
    a->SetActive(false);
    Record(a);
    Destroy(a);
    Frames(1);
    EXPECT_TRUE(rec.entries.empty());
}

// Destroys its object, or only itself, in Awake: what a second copy of a singleton does.
class DestroyedInAwake : public Recording {
public:
    // True destroys the owner with its children, false only this component.
    bool wholeObject = true;
    static void Reflect(TypeBuilder<DestroyedInAwake>&) {}

protected:
    void Awake() override {
        // Recording's own Awake must run as well, or the expected Awake entry would be absent.
        Recording::Awake();
        if (wholeObject)
            Destroy(&Owner());
        else
            Destroy(this);
    }
};

TEST_F(LifecycleTest, AnObjectDestroyedInAwakeNeverStartsOrUpdates) {
    SceneObject* twin = Make("Twin");
    SceneObject* child = Make("TwinChild", twin);
    // Switched off so that both recorders are in place before anything runs; the Destroy then
    // happens in the middle of the activation walk. That walk still finishes, which is why
    // Twin.OnEnable and the child's callbacks are expected.
    twin->SetActive(false);
    Record(child);
    twin->AddComponent<DestroyedInAwake>();
    twin->SetActive(true);
    Frames(3);
    // still enabled until the end of the frame, but out of the frame loop from the Destroy on
    EXPECT_EQ(rec.entries, (Entries{"Twin.Awake", "Twin.OnEnable", "TwinChild.Awake", "TwinChild.OnEnable",
                                    "Twin.OnDisable", "TwinChild.OnDisable", "Twin.OnDestroy", "TwinChild.OnDestroy"}));
}

TEST_F(LifecycleTest, AComponentDestroyedInAwakeNeverStartsOrUpdatesWhileItsObjectRuns) {
    SceneObject* host = Make("Host");
    host->SetActive(false);
    // The host is inactive, so Awake hasn't run yet and the flag can still be set after the add.
    host->AddComponent<DestroyedInAwake>()->wholeObject = false;
    Record(host, "Peer");
    host->SetActive(true);
    Frames(2);
    // two frames of 1/60 s hold one physics step, in the second
    EXPECT_EQ(rec.entries,
              (Entries{"Host.Awake", "Host.OnEnable", "Peer.Awake", "Peer.OnEnable", "Peer.Start", "Peer.Update",
                       "Host.OnDisable", "Host.OnDestroy", "Peer.FixedUpdate", "Peer.Update"}));
}

// In its first FixedUpdate or Update: destroys the victim, or makes one and destroys it at once.
class Doomsayer : public Behaviour {
public:
    Ref<SceneObject> victim;
    // Picks the callback that strikes; the other one then does nothing.
    bool inFixedUpdate = false;
    // When set, the victim is made during the strike and replaces whatever the reference held.
    bool makesTheVictim = false;
    static void Reflect(TypeBuilder<Doomsayer>&) {}

protected:
    void FixedUpdate() override {
        if (inFixedUpdate) Strike();
    }
    void Update() override {
        if (!inFixedUpdate) Strike();
    }

private:
    void Strike() {
        // The callbacks run in every frame, so without this a later one would make another victim
        // or destroy through an empty reference.
        if (_done) return;
        _done = true;
        if (makesTheVictim) {
            // Awake and OnEnable are recorded here, just before the Destroy, which leaves no
            // chance for a Start.
            victim = CreateObject("Victim");
            victim->AddComponent<Recording>();
        }
        Destroy(victim.Get());
    }
    bool _done = false;
};

TEST_F(LifecycleTest, AnObjectDestroyedByAnotherBehaviourRunsNoMoreFromThen) {
    struct Case {
        const char* what;
        bool inFixedUpdate;
        bool makesTheVictim;
        Entries expected;
    };
    // The Update case comes first: its first frame, on a fresh clock, holds no physics step.
    const Case cases[] = {
        {"destroyed in an earlier behaviour's Update, after its Start and before its own Update",
         false,
         false,
         {"Victim.Start", "Victim.OnDisable", "Victim.OnDestroy"}},
        {"made and destroyed in a physics step, before its Start",
         true,
         true,
         {"Victim.Awake", "Victim.OnEnable", "Victim.OnDisable", "Victim.OnDestroy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made before the victim, so its Update runs first. The other way round, Victim.Update
        // would be recorded before the strike.
        auto* doomsayer = Make("Doomsayer")->AddComponent<Doomsayer>();
        doomsayer->inFixedUpdate = c.inFixedUpdate;
        doomsayer->makesTheVictim = c.makesTheVictim;
        if (!c.makesTheVictim) doomsayer->victim = Make("Victim");
        // The reference is empty when the strike itself makes the victim, and Strike then adds the
        // Recording.
        if (doomsayer->victim) doomsayer->victim->AddComponent<Recording>();
        rec.Clear();
        Frames(3);
        EXPECT_EQ(rec.entries, c.expected);
        // Destruction waits for the end of a frame, so one more frame runs to remove this
        // Doomsayer before the next case begins.
        Destroy(&doomsayer->Owner());
        Frames(1);
    }
}

TEST_F(LifecycleTest, AChildTakenFromADoomedParentBeforeTheFrameEndsRunsOn) {
    SceneObject* parent = Make("Parent");
    SceneObject* child = Make("Child", parent);
    Record(child);
    Frames(1);
    rec.Clear();
    Destroy(parent);
    // Destroy took the child out of the frame loop along with its parent. Moving it out before the
    // frame ends puts it back, so what is removed depends on the tree as it stands then.
    child->Node().SetParent(nullptr);
    Ref<SceneObject> childRef(child);
    Frames(2);
    EXPECT_TRUE(childRef);
    EXPECT_EQ(rec.entries, (Entries{"Child.FixedUpdate", "Child.Update", "Child.FixedUpdate", "Child.Update"}));
}

TEST_F(LifecycleTest, SurvivorsOutliveTheirScene) {
    Scene& level = World().CreateScene("Level", 1);
    // The objects made below go into Level, which is why unloading it destroys Other.
    World().SetActiveScene(level);
    SceneObject* keeper = Make("Keeper");
    SceneObject* child = Make("KeeperChild", keeper);
    SceneObject* other = Make("Other");
    Record(keeper);
    Record(other);
    DontDestroyOnLoad(*child);  // the whole tree goes along
    Ref<SceneObject> keeperRef(keeper), otherRef(other);
    // Unloading destroys at once: Other's OnDisable and OnDestroy are recorded without a frame
    // being run. Moving Keeper to the survivors' scene caused no callbacks.
    World().UnloadScene(level);
    EXPECT_TRUE(keeperRef);
    EXPECT_FALSE(otherRef);
    EXPECT_EQ(keeper->GetScene(), &World().SurvivorsScene());
    EXPECT_EQ(child->GetScene(), &World().SurvivorsScene());
    EXPECT_EQ(rec.entries, (Entries{"Keeper.Awake", "Keeper.OnEnable", "Other.Awake", "Other.OnEnable",
                                    "Other.OnDisable", "Other.OnDestroy"}));
}

TEST_F(LifecycleTest, RefsReadNullOnceTheSlotIsReused) {
    SceneObject* a = Make("A");
    Ref<SceneObject> stale(a);
    // Copied beforehand, because the object is gone after the next frame.
    const ObjectId oldId = a->Id();
    Destroy(a);
    Frames(1);
    SceneObject* b = Make("B");
    // With the index the same for both objects, a Ref has to check more than the index to tell
    // them apart.
    EXPECT_EQ(b->Id().index, oldId.index);  // slot reused...
    EXPECT_FALSE(stale);                    // ...but the old handle stays null
    EXPECT_EQ(Ref<SceneObject>(b).Get(), b);
}

}  // namespace

namespace {

// On its first Update: deactivates one object, destroys another, re-parents a third and
// creates a fourth, all while the update walk is running.
class Meddler : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> toDeactivate, toDestroy, toMove, newParent;
    static void Reflect(engine::TypeBuilder<Meddler>&) {}

protected:
    void Update() override {
        // Limits the changes to one Update; by a later one toDestroy would be empty.
        if (_done) return;
        _done = true;
        toDeactivate->SetActive(false);
        engine::Destroy(toDestroy.Get());
        // The moved object hasn't had its turn yet, and the walk must neither skip it nor run it
        // twice.
        toMove->Node().SetParent(&newParent->Node());
        engine::CreateObject("Late")->AddComponent<enginetest::Recording>();
    }

private:
    bool _done = false;
};

TEST_F(LifecycleTest, StructuralChangesDuringTheUpdateWalkAreSafe) {
    // Made first so that its Update comes before the others', and each change hits an object the
    // walk has still to reach.
    auto* meddler = Make("Meddler")->AddComponent<Meddler>();
    SceneObject* off = Make("Off");
    SceneObject* doomed = Make("Doomed");
    SceneObject* mover = Make("Mover");
    SceneObject* parent = Make("Parent");
    for (SceneObject* object : {off, doomed, mover}) Record(object);
    meddler->toDeactivate = off;
    meddler->toDestroy = doomed;
    meddler->toMove = mover;
    meddler->newParent = parent;
    rec.Clear();
    Frames(1);
    // deactivated at once and skipped; the doomed one runs no more and goes at the frame's end;
    // the moved one runs once; the new one waits for the next frame
    EXPECT_EQ(rec.entries, (Entries{"Off.Start", "Doomed.Start", "Mover.Start", "Off.OnDisable", "Late.Awake",
                                    "Late.OnEnable", "Mover.Update", "Doomed.OnDisable", "Doomed.OnDestroy"}));
    EXPECT_EQ(mover->Node().Parent(), &parent->Node());
}

// Switches one object back on from inside the update walk.
class Waker : public Behaviour {
public:
    SceneObject* target = nullptr;
    static void Reflect(TypeBuilder<Waker>&) {}

protected:
    void Update() override {
        if (target) target->SetActive(true);
        target = nullptr;
    }
};

// Pooled objects go off and on all the time; each time back they run in their creation place,
// whether their old place in the per-frame list is still free or has been closed since.
TEST_F(LifecycleTest, AnObjectSwitchedBackOnRunsInItsCreationPlace) {
    auto* waker = Make("Waker")->AddComponent<Waker>();
    std::vector<SceneObject*> objects;
    for (int i = 0; i < 8; ++i) Record(objects.emplace_back(Make("O" + std::to_string(i))));
    Frames(1);
    const auto updates = [&] {
        rec.Clear();
        Frames(1);
        Entries names;
        for (const std::string& entry : rec.entries)
            if (entry.ends_with(".Update")) names.push_back(entry.substr(0, entry.find('.')));
        return names;
    };
    const Entries all{"O0", "O1", "O2", "O3", "O4", "O5", "O6", "O7"};

    objects[5]->SetActive(false);
    EXPECT_EQ(updates(), (Entries{"O0", "O1", "O2", "O3", "O4", "O6", "O7"}));
    objects[5]->SetActive(true);  // its place is still free
    EXPECT_EQ(updates(), all);

    objects[6]->SetActive(false);
    objects[6]->SetActive(true);  // off and on before any walk
    EXPECT_EQ(updates(), all);

    objects[2]->SetActive(false);
    Record(Make("New"));  // joining closes the free places
    updates();
    objects[2]->SetActive(true);
    Entries withNew = all;
    withNew.push_back("New");
    EXPECT_EQ(updates(), withNew);

    objects[3]->SetActive(false);
    updates();
    waker->target = objects[3];  // on again from inside the walk: it waits for the next one
    const Entries during = updates();
    EXPECT_EQ(std::count(during.begin(), during.end(), "O3"), 0);
    EXPECT_EQ(updates(), withNew);
}

}  // namespace
