// Trigger contacts: who is told, how often, in which order, and what a callback may do.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using physicstest::PhysicsFixture;
using physicstest::TriggerLog;
using Names = std::vector<std::string>;

namespace {

class TriggerContactTest : public PhysicsFixture {};

// Keeps its node where the test puts it from Update, as a tween or a script would.
class Scripted : public Behaviour {
public:
    // Tests write this right after AddComponent, before a frame has run Update; left alone it
    // would pull the node to the origin.
    glm::vec3 target{0};
    static void Reflect(TypeBuilder<Scripted>&) {}

protected:
    void Update() override { Node().SetPosition(target); }
};

TEST_F(TriggerContactTest, AStartingOverlapIsToldOnceToBothObjects) {
    SphereCollider* gate = Sphere("Gate", {0, 0, 5}, 1, true);
    SphereCollider* runner = Sphere("Runner", {0, 0, 0}, 0.5f);
    Logged(gate);
    Collider* seenByGate = nullptr;
    Logged(runner);
    // The log has to exist already, so this comes after Logged(gate). Setting onEnter does not
    // replace the normal entry: "Gate<Runner" is still expected below.
    gate->Owner().GetComponent<TriggerLog>()->onEnter = [&](Collider& other) { seenByGate = &other; };
    auto* body = runner->Owner().AddComponent<PhysicsBody>();
    // The spheres overlap while the runner's z is between 3.5 and 6.5 (radii 1 + 0.5 around 5).
    // The 30 steps must carry it beyond 6.5, or the contact count at the end would still be 1.
    body->velocity = {0, 0, 20};

    PhysicsSteps(30);  // runs all the way through the gate
    // An entry reads listener first, then the object it touched. The overlap lasts while the
    // runner crosses 3 units, so a contact told again on a later step would add further entries.
    EXPECT_EQ(contacts, (Names{"Gate<Runner", "Runner<Gate"}));
    EXPECT_EQ(seenByGate, runner);
    // Parting adds no entry to contacts, so the contact count is what shows that the overlap
    // ended.
    EXPECT_EQ(WorldPhysics().ContactCount(), 0u) << "they have parted";
}

TEST_F(TriggerContactTest, OnlyPairsWithATriggerOnTwoObjectsAreTold) {
    struct Case {
        const char* name;
        bool firstTrigger;
        bool secondTrigger;
        bool sameObject;
        Names told;
    };
    const Case cases[] = {
        {"trigger and solid", true, false, false, {"A<B", "B<A"}},
        {"solid and trigger", false, true, false, {"A<B", "B<A"}},
        {"two triggers", true, true, false, {"A<B", "B<A"}},
        {"two solids", false, false, false, {}},
        {"one object's own colliders", true, true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        contacts.clear();
        SphereCollider* a = Sphere("A", {0, 0, 0}, 1, c.firstTrigger);
        Collider* b;
        if (c.sameObject) {
            // The second collider sits on A itself, so b's owner is A. Both are triggers, which
            // leaves the shared owner as the one reason for silence.
            auto* second = a->Owner().AddComponent<BoxCollider>();
            second->SetTrigger(c.secondTrigger);
            b = second;
        } else {
            // The centres are 1 apart and the radii add up to 2, so the pair overlaps from the
            // start.
            b = Sphere("B", {0, 0, 1}, 1, c.secondTrigger);
            Logged(b);
        }
        // B's listener is added before A's, yet "A<B" is expected first: the order follows the
        // creation of the colliders, not of their listeners.
        Logged(a);
        // The first step tells the contact; the second would reveal a repeat.
        PhysicsSteps(2);
        EXPECT_EQ(contacts, c.told) << "objects placed overlapping are told at the first step, once";
        // The cases share one world and the same spot. Objects left active would touch those of
        // the next case and add entries to its list.
        a->Owner().SetActive(false);
        b->Owner().SetActive(false);
    }
}

TEST_F(TriggerContactTest, EveryWayOfMovingStartsContacts) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas below cannot capture; what they need must come
        // in as arguments.
        void (*setUp)(SceneObject& mover, SceneObject& parent);
        // False in the last case alone, where the mover has to supply the trigger.
        bool wallIsTrigger = true;
    };
    const Case cases[] = {
        {"position set in Update", [](SceneObject& mover, SceneObject&) {
             mover.AddComponent<Scripted>()->target = {0, 0, 5};
         }},
        {"kinematic body's velocity", [](SceneObject& mover, SceneObject&) {
             auto* body = mover.AddComponent<PhysicsBody>();
             body->isKinematic = true;
             body->velocity = {0, 0, 20};
         }},
        {"force on a body", [](SceneObject& mover, SceneObject&) {
             mover.AddComponent<PhysicsBody>()->AddForce({0, 0, 1500});
         }},
        {"parent moved", [](SceneObject& mover, SceneObject& parent) {
             // Mover and parent both stand at the origin here, so the mover is carried to z 5
             // purely by the parent's later move.
             mover.Node().SetParent(&parent.Node());
             parent.AddComponent<Scripted>()->target = {0, 0, 5};
         }},
        {"shape grown", [](SceneObject& mover, SceneObject&) {
             // Nothing moves: the new radius 5 plus the wall's 1 exceeds the distance of 5 between
             // the centres.
             mover.GetComponent<SphereCollider>()->SetRadius(5);
         }},
        {"solid made a trigger while already inside", [](SceneObject& mover, SceneObject&) {
             // At 4.5 the mover is 0.5 from the wall's centre, well inside the 1.5 at which they
             // touch. Both are solid until the next line, so that change is what makes the pair
             // worth telling.
             mover.Node().SetPosition({0, 0, 4.5f});
             mover.GetComponent<Collider>()->SetTrigger(true);
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        contacts.clear();
        SphereCollider* wall = Sphere("Wall", {0, 0, 5}, 1, c.wallIsTrigger);
        SceneObject* parent = Place("Parent", {0, 0, 0});
        SphereCollider* mover = Sphere("Mover", {0, 0, 0}, 0.5f);
        Logged(wall);
        // A step with nothing touching comes first, so that the contact found later can only stem
        // from setUp and not from the objects being new.
        PhysicsSteps(1);
        ASSERT_EQ(contacts, Names{});
        c.setUp(mover->Owner(), *parent);
        PhysicsSteps(30);
        // The wall alone has a listener, hence one entry rather than a pair. It stays at one even
        // where the mover goes on moving for the rest of the 30 steps.
        EXPECT_EQ(contacts, (Names{"Wall<Mover"}));
        wall->Owner().SetActive(false);
        mover->Owner().SetActive(false);
    }
}

TEST_F(TriggerContactTest, LeavingAndComingBackEntersAgain) {
    SphereCollider* zone = Sphere("Zone", {0, 0, 0}, 1, true);
    SphereCollider* visitor = Sphere("Visitor", {0, 0, 10}, 0.5f);
    Logged(zone);
    // The pair overlaps below a distance of 1.5 (radii 1 + 0.5), which puts 1.2 inside and 1.6
    // outside.
    for (const float z : {0.0f, 1.0f, 10.0f, 1.2f, 0.0f, 1.6f, 0.5f}) {
        visitor->Node().SetPosition({0, 0, z});
        PhysicsSteps(1);
    }
    // in at 0, still in at 1, out, in at 1.2, in, out at 1.6, back in
    EXPECT_EQ(contacts, (Names{"Zone<Visitor", "Zone<Visitor", "Zone<Visitor"}));

    // leaving the world and coming back is also a new overlap
    contacts.clear();
    // The loop left the visitor at z 0.5, inside the zone, so enabling it again is enough to start
    // a new overlap.
    visitor->SetEnabled(false);
    PhysicsSteps(1);
    visitor->SetEnabled(true);
    PhysicsSteps(1);
    // Unlike the visitor above, the zone goes off and on with no step between. Leaving the world
    // ends the contact at once, so even this counts as a fresh overlap.
    zone->Owner().SetActive(false);
    zone->Owner().SetActive(true);
    PhysicsSteps(1);
    EXPECT_EQ(contacts, (Names{"Zone<Visitor", "Zone<Visitor"}));
}

TEST_F(TriggerContactTest, ContactsStartingTogetherComeInCreationOrder) {
    SphereCollider* x = Sphere("X", {0, 0, 0}, 1, true);
    SphereCollider* y = Sphere("Y", {50, 0, 0}, 1, true);
    SphereCollider* z = Sphere("Z", {-50, 0, 0}, 1, true);
    for (Collider* collider : {static_cast<Collider*>(x), static_cast<Collider*>(y), static_cast<Collider*>(z)})
        Logged(collider);
    PhysicsSteps(1);
    // all three land on one spot in the same step; Z moves last, the pairs are still in order
    y->Node().SetPosition({0, 0, 0.5f});
    // The nodes move in the order Y, Z, X, so an order taken from the moves would differ from the
    // one expected.
    z->Node().SetPosition({0, 0, -0.5f});
    x->Node().SetPosition({0, 0, 0.1f});
    PhysicsSteps(1);
    // Pairs are sorted by their earlier collider and then by their later one: X-Y, X-Z, Y-Z.
    // Within a pair the earlier one is told first. The distances are 0.4, 0.6 and 1, all below the
    // radii's sum of 2.
    EXPECT_EQ(contacts, (Names{"X<Y", "Y<X", "X<Z", "Z<X", "Y<Z", "Z<Y"}));
}

TEST_F(TriggerContactTest, SwitchingOffWhatWasTouchedStopsItsOtherContacts) {
    SphereCollider* detector = Sphere("Detector", {0, 0, 0}, 0.5f, true);
    // a pair of gates under one assembly, both touched in the same step
    SceneObject* assembly = Place("Assembly", {0, 0, 5});
    SphereCollider* left = Sphere("Left", {-0.5f, 0, 5}, 1, true);
    SphereCollider* right = Sphere("Right", {0.5f, 0, 5}, 1, true);
    // Reparenting has to leave the gates at z 5 in the world, because the detector is sent there
    // to meet them.
    left->Owner().Node().SetParent(&assembly->Node());
    right->Owner().Node().SetParent(&assembly->Node());
    Logged(left);
    Logged(right);
    TriggerLog* log = Logged(detector);
    // Deactivates the touched gate's parent, the assembly, which takes both gates out with one
    // call.
    log->onEnter = [](Collider& other) { other.Node().Parent()->Owner().SetActive(false); };
    // The gates already overlap (1 apart, radii adding up to 2), but contacts are found during a
    // step, not on creation.
    EXPECT_EQ(WorldPhysics().ContactCount(), 0u);
    PhysicsSteps(1);
    EXPECT_EQ(WorldPhysics().ContactCount(), 1u) << "the gates touch each other";
    // Drops the entries the gates made about each other, so that what follows shows the detector's
    // contacts alone.
    contacts.clear();

    detector->Node().SetPosition({0, 0, 5});
    PhysicsSteps(2);
    // the left gate's side is never told: its collider left the world in the detector's call
    EXPECT_EQ(contacts, (Names{"Detector<Left"}));

    contacts.clear();
    // Without this the first call after reactivation would switch the assembly off again.
    log->onEnter = nullptr;
    // All three pairs are new after this, the gates' own included, since their contact ended when
    // they left the world.
    assembly->SetActive(true);
    PhysicsSteps(1);
    EXPECT_EQ(contacts, (Names{"Detector<Left", "Left<Detector", "Detector<Right", "Right<Detector", "Left<Right",
                               "Right<Left"}));
}

// Takes itself out in different ways from inside its own trigger call.
TEST_F(TriggerContactTest, CallbacksMayDestroyOrDisableEitherSide) {
    struct Case {
        const char* name;
        void (*react)(Collider& self, Collider& other);
        Names told;
    };
    // The expected lists show when a reaction takes hold. Destroy lets the running round finish,
    // so the second listener and the victim are still told. Disabling or deactivating acts at once
    // and silences everyone after the first listener.
    const Case cases[] = {
        {"destroy the other object", [](Collider&, Collider& other) { Destroy(other.Owner()); },
         {"Trap<Victim", "Trap.second<Victim", "Victim<Trap"}},
        {"disable the other collider", [](Collider&, Collider& other) { other.SetEnabled(false); },
         {"Trap<Victim"}},
        {"disable its own collider", [](Collider& self, Collider&) { self.SetEnabled(false); }, {"Trap<Victim"}},
        {"destroy its own collider", [](Collider& self, Collider&) { Destroy(self); },
         {"Trap<Victim", "Trap.second<Victim", "Victim<Trap"}},
        {"deactivate its own object", [](Collider& self, Collider&) { self.Owner().SetActive(false); },
         {"Trap<Victim"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        contacts.clear();
        SphereCollider* trap = Sphere("Trap", {0, 0, 0}, 1, true);
        SphereCollider* victim = Sphere("Victim", {0, 0, 0.5f}, 0.5f);
        TriggerLog* first = Logged(trap);
        first->onEnter = [&c, trap](Collider& other) { c.react(*trap, other); };
        // Added after the first log and told after it, so its entry shows whether the round went
        // on past the reaction.
        TriggerLog* second = Logged(trap);
        // Turns off the standard entry, which would read "Trap<Victim" like the first log's;
        // onEnter writes a label of its own instead.
        second->log = nullptr;
        second->onEnter = [this](Collider& other) { contacts.push_back("Trap.second<" + other.Owner().Name()); };
        Logged(victim);
        // The refs test false once their object is destroyed, so the cleanup below can skip what
        // the case has already removed. A raw pointer could not tell.
        const Ref<SceneObject> trapObject = &trap->Owner();
        const Ref<SceneObject> victimObject = &victim->Owner();
        PhysicsSteps(2);
        EXPECT_EQ(contacts, c.told);
        for (const Ref<SceneObject>& object : {trapObject, victimObject})
            if (object) Destroy(*object);
        PhysicsSteps(1);
    }
}

TEST_F(TriggerContactTest, UnloadingTheSceneInsideACallbackIsSafe) {
    Scene& level = World().CreateScene("Level", 1);
    // Created directly in the level, so that unloading it removes both objects. Neither is given a
    // position, so their default shapes overlap.
    SceneObject* trap = World().CreateObject("Trap", &level);
    trap->AddComponent<SphereCollider>()->SetTrigger(true);
    SceneObject* victim = World().CreateObject("Victim", &level);
    victim->AddComponent<SphereCollider>();
    Logged(trap->GetComponent<Collider>())->onEnter = [this, &level](Collider&) { World().UnloadScene(level); };
    Logged(victim->GetComponent<Collider>());
    PhysicsSteps(1);
    // The victim has a listener too, but its side is not told once the scene has been unloaded.
    EXPECT_EQ(contacts, (Names{"Trap<Victim"}));
    EXPECT_EQ(WorldPhysics().ColliderCount(), 0u);
    EXPECT_EQ(WorldPhysics().ContactCount(), 0u);
}

TEST_F(TriggerContactTest, OnlyActiveEnabledBehavioursAreTold) {
    SphereCollider* zone = Sphere("Zone", {0, 0, 0}, 1, true);
    TriggerLog* awake = Logged(zone);
    TriggerLog* asleep = Logged(zone);
    asleep->log = nullptr;
    asleep->onEnter = [this](Collider&) { contacts.push_back("asleep"); };
    // Switched off before the first step, so it has not had a chance to be told; a call would show
    // up as "asleep".
    asleep->SetEnabled(false);
    Sphere("Visitor", {0, 0, 0.5f}, 0.5f);
    PhysicsSteps(1);
    EXPECT_EQ(contacts, (Names{"Zone<Visitor"}));
    EXPECT_TRUE(awake->IsActiveAndEnabled());

    // a disabled trigger starts nothing until it is enabled, even while overlapping
    contacts.clear();
    // Disabling ends the current contact, which is why enabling it later is told as a new one
    // although nobody moved.
    zone->SetEnabled(false);
    PhysicsSteps(2);
    EXPECT_EQ(contacts, Names{});
    zone->SetEnabled(true);
    PhysicsSteps(1);
    EXPECT_EQ(contacts, (Names{"Zone<Visitor"}));
}

}  // namespace

namespace {

TEST_F(TriggerContactTest, OnlyAChangedShapeIsCheckedForContactsAgain) {
    SphereCollider* zone = Sphere("Zone", {0, 0, 0}, 2, true);
    auto* soldier = Place("Soldier", {0, 0, 1})->AddComponent<CapsuleCollider>();
    Logged(zone);
    PhysicsSteps(1);
    ASSERT_EQ(contacts, Names{"Zone<Soldier"});
    // The step has worked off the queue, so a later count above 0 comes from the rotations below.
    ASSERT_EQ(WorldPhysics().PendingContactChecks(), 0u);

    // turning about its own (vertical) axis leaves the capsule exactly where it was
    soldier->Node().SetRotation(QuaternionFromEuler({0, 70, 0}));
    EXPECT_EQ(Overlapping({0, 0, 1}, 0.1f), (Names{"Zone", "Soldier"}));
    // No step has run since the turn, so 0 means that nothing was queued, not that the queue was
    // already emptied.
    EXPECT_EQ(WorldPhysics().PendingContactChecks(), 0u);

    // tipping it over changes its shape
    soldier->Node().SetRotation(QuaternionFromEuler({90, 70, 0}));
    EXPECT_EQ(Overlapping({0, 0, 1}, 0.1f), (Names{"Zone", "Soldier"}));
    // One check, for the soldier; the zone has not changed and is not queued.
    EXPECT_EQ(WorldPhysics().PendingContactChecks(), 1u);

    // and the contact it kept all along is not told again; leaving still ends it
    PhysicsSteps(3);
    EXPECT_EQ(contacts, Names{"Zone<Soldier"});
    EXPECT_EQ(WorldPhysics().ContactCount(), 1u);
    soldier->Node().SetPosition({0, 0, 10});
    PhysicsSteps(1);
    EXPECT_EQ(WorldPhysics().ContactCount(), 0u);
}

}  // namespace
