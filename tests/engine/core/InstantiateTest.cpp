// Copying object trees and templates, and finding objects and components.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Builds small object trees with cross-referencing components, copies them and checks what the
// copies hold, then checks which objects and components the searches return. Weapon is the probe
// for copying: its reflected fields carry references into and out of the tree, while its
// unreflected ones show what a copy leaves behind. The fixture builds a fresh gun template for the
// copy tests, and its outside object stands for anything a copy must not duplicate. Marker carries
// no data, so the search tests can tell hits apart by pointer alone.
class Weapon : public Behaviour {
public:
    float damage = 1;
    Ref<SceneObject> muzzle;       // inside the tree: remapped
    Ref<SceneObject> target;       // outside the tree: kept
    // A reference to a component, not an object, so copying has to map both kinds.
    Ref<Weapon> sibling;
    std::vector<Ref<SceneObject>> parts;
    int shotsFired = 0;            // run time only: not copied
    // Set by Awake and read by the test afterwards, since it records what was in place at that
    // moment.
    bool awakeSawMuzzle = false;

    // This list decides what a copy receives. shotsFired and awakeSawMuzzle are left out, so they
    // begin at their defaults in each copy; listing shotsFired here would break the tests that
    // expect 0.
    static void Reflect(TypeBuilder<Weapon>& t) {
        t.Field("damage", &Weapon::damage)
            .Field("muzzle", &Weapon::muzzle)
            .Field("target", &Weapon::target)
            .Field("sibling", &Weapon::sibling)
            .Field("parts", &Weapon::parts);
    }

protected:
    // Comparing against the owner's own root tells a remapped muzzle from one still pointing into
    // the source tree, which hangs under a different root. The null test comes first because the
    // second Weapon has no muzzle.
    void Awake() override { awakeSawMuzzle = muzzle && muzzle->Node().IsChildOf(Owner().Node().Root()); }
};

class Marker : public Behaviour {
public:
    static void Reflect(TypeBuilder<Marker>&) {}
};

class InstantiateTest : public enginetest::EngineFixture {
protected:
    // Template: Gun (Weapon) -> Barrel -> Muzzle, with a second Weapon on Barrel.
    SceneObject* BuildTemplate() {
        Scene& store = World().TemplateStore();
        SceneObject* gun = World().CreateObject("Gun", &store);
        SceneObject* barrel = World().CreateObject("Barrel", &store);
        SceneObject* muzzle = World().CreateObject("Muzzle", &store);
        barrel->Node().SetParent(&gun->Node(), false);
        muzzle->Node().SetParent(&barrel->Node(), false);
        barrel->Node().SetLocalPosition({0, 0, 1});
        muzzle->SetTag("Muzzle");
        muzzle->SetLayer(5);
        gun->Node().SetLocalScale({2, 2, 2});
        auto* weapon = gun->AddComponent<Weapon>();
        auto* second = barrel->AddComponent<Weapon>();
        weapon->damage = 7;
        weapon->muzzle = muzzle;
        weapon->target = outside;
        weapon->sibling = second;
        // One inside and one outside reference in the same vector, so elements must be mapped one
        // by one.
        weapon->parts = {barrel, outside};
        weapon->shotsFired = 3;
        // Disabled so that the copy can show that the enabled flag travels too.
        second->SetEnabled(false);
        return gun;
    }
    // Made anew for each test, once the base fixture that supplies Make has been constructed.
    SceneObject* outside = Make("Outside");
};

TEST_F(InstantiateTest, CopiesTheTreeAndRemapsReferencesInsideIt) {
    SceneObject* source = BuildTemplate();
    SceneObject* copy = Instantiate(*source);
    ASSERT_NE(copy, source);
    EXPECT_FALSE(copy->IsTemplate());
    SceneNode* muzzle = copy->Node().Find("Barrel/Muzzle");
    // Asserted, not expected, because the next lines dereference it.
    ASSERT_NE(muzzle, nullptr);
    EXPECT_EQ(muzzle->Owner().Tag(), "Muzzle");
    EXPECT_EQ(muzzle->Owner().Layer(), 5);

    auto* weapon = copy->GetComponent<Weapon>();
    EXPECT_EQ(weapon->damage, 7);
    EXPECT_EQ(weapon->muzzle.Get(), &muzzle->Owner());
    EXPECT_EQ(weapon->target.Get(), outside);
    EXPECT_EQ(weapon->sibling.Get(), copy->Node().Find("Barrel")->Owner().GetComponent<Weapon>());
    ASSERT_EQ(weapon->parts.size(), 2u);
    EXPECT_EQ(weapon->parts[0].Get(), &copy->Node().Find("Barrel")->Owner());
    EXPECT_EQ(weapon->parts[1].Get(), outside);
    EXPECT_EQ(weapon->shotsFired, 0);
    EXPECT_TRUE(weapon->awakeSawMuzzle);  // fields are in place before Awake
    EXPECT_FALSE(weapon->sibling->IsEnabled());
    // the template itself never ran
    EXPECT_FALSE(source->GetComponent<Weapon>()->IsCreated());
}

// A live source has run-time state of its own: the reflected fields and the current position carry
// over, the shot count does not, and muzzle is remapped again, this time to the second copy's.
TEST_F(InstantiateTest, CopiesOfLiveObjectsStartFresh) {
    SceneObject* live = Instantiate(*BuildTemplate());
    live->GetComponent<Weapon>()->shotsFired = 9;
    live->Node().SetPosition({3, 0, 0});
    SceneObject* copy = Instantiate(*live);
    EXPECT_EQ(copy->GetComponent<Weapon>()->shotsFired, 0);
    EXPECT_EQ(copy->GetComponent<Weapon>()->muzzle.Get(), &copy->Node().Find("Barrel/Muzzle")->Owner());
    EXPECT_EQ(copy->Node().Position(), glm::vec3(3, 0, 0));
}

TEST_F(InstantiateTest, PlacementForms) {
    SceneObject* source = BuildTemplate();
    source->Node().SetLocalPosition({1, 0, 0});
    SceneNode& parent = Make("Parent")->Node();
    parent.SetPosition({0, 10, 0});
    // A quarter turn about Y takes the forward axis +Z to +X, which the Forward check below relies
    // on.
    const glm::quat yaw = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));

    SceneObject* plain = Instantiate(*source);
    EXPECT_EQ(plain->Node().Parent(), nullptr);
    EXPECT_EQ(plain->Node().Position(), glm::vec3(1, 0, 0));
    EXPECT_EQ(plain->Node().LocalScale(), glm::vec3(2, 2, 2));

    // With only a parent given, the template's position counts as local: (1, 0, 0) under a parent
    // at (0, 10, 0) lands at (1, 10, 0).
    SceneObject* local = Instantiate(*source, &parent);
    EXPECT_EQ(local->Node().Parent(), &parent);
    EXPECT_EQ(local->Node().Position(), glm::vec3(1, 10, 0));

    // The true flag keeps the template's world position instead, so the parent's height is not
    // added.
    SceneObject* world = Instantiate(*source, &parent, true);
    EXPECT_EQ(world->Node().Parent(), &parent);
    EXPECT_EQ(world->Node().Position(), glm::vec3(1, 0, 0));

    SceneObject* placed = Instantiate(*source, {5, 0, 5}, yaw);
    EXPECT_EQ(placed->Node().Position(), glm::vec3(5, 0, 5));
    // Compared within a tolerance because the rotation goes through floating-point trigonometry.
    EXPECT_LT(glm::length(placed->Node().Forward() - glm::vec3(1, 0, 0)), 1e-5f);

    // An explicit position is in world space even under a parent, so the local height becomes 0 -
    // 10 = -10.
    SceneObject* placedUnder = Instantiate(*source, {5, 0, 5}, yaw, &parent);
    EXPECT_EQ(placedUnder->Node().Parent(), &parent);
    EXPECT_LT(glm::length(placedUnder->Node().Position() - glm::vec3(5, 0, 5)), 1e-5f);
    EXPECT_LT(glm::length(placedUnder->Node().LocalPosition() - glm::vec3(5, -10, 5)), 1e-5f);
}

TEST_F(InstantiateTest, InactiveCopiesWaitForActivation) {
    SceneObject* source = BuildTemplate();
    // The inactive flag is copied with the root, which holds back creation of the copy's
    // components until SetActive(true), and that call creates them at once without a frame.
    source->SetActive(false);
    SceneObject* copy = Instantiate(*source);
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_FALSE(copy->GetComponent<Weapon>()->IsCreated());
    copy->SetActive(true);
    EXPECT_TRUE(copy->GetComponent<Weapon>()->IsCreated());
}

TEST_F(InstantiateTest, InstantiateTreesRemapsAcrossRoots) {
    Scene& store = World().TemplateStore();
    SceneObject* a = World().CreateObject("A", &store);
    SceneObject* b = World().CreateObject("B", &store);
    // The two roots point at each other, so neither can be finished alone. Both must be copied in
    // one call: copied separately, each target would count as outside and keep pointing at the
    // template.
    a->AddComponent<Weapon>()->target = b;
    b->AddComponent<Weapon>()->target = a;
    Scene& level = World().CreateScene("Level", 1);
    auto roots = World().InstantiateTrees({a, b}, level);
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->GetComponent<Weapon>()->target.Get(), roots[1]);
    EXPECT_EQ(roots[1]->GetComponent<Weapon>()->target.Get(), roots[0]);
    EXPECT_EQ(roots[0]->GetScene(), &level);
}

TEST_F(InstantiateTest, FindingByTagAndTypeSkipsInactiveObjects) {
    // Created before the others with the same tag and a Marker, so a search that ignored the
    // active state could return it instead.
    SceneObject* hidden = Make("Hidden");
    hidden->SetTag("Player");
    hidden->AddComponent<Marker>();
    hidden->SetActive(false);
    SceneObject* first = Make("First");
    first->SetTag("Player");
    auto* firstMarker = first->AddComponent<Marker>();
    Make("Second")->SetTag("Player");
    EXPECT_EQ(FindWithTag("Player"), first);
    EXPECT_EQ(FindWithTag("Nobody"), nullptr);
    EXPECT_EQ(FindObjectOfType<Marker>(), firstMarker);
    // Disabling the component is enough to hide it from the type search, though its object stays
    // active.
    firstMarker->SetEnabled(false);
    EXPECT_EQ(FindObjectOfType<Marker>(), nullptr);
    std::vector<Weapon*> none;
    engine::FindObjectsOfType(none);
    EXPECT_TRUE(none.empty());
}

TEST_F(InstantiateTest, ComponentLookupInChildrenAndParents) {
    SceneObject* root = Make("Root");
    SceneObject* middle = Make("Middle", root);
    SceneObject* leaf = Make("Leaf", middle);
    auto* rootMarker = root->AddComponent<Marker>();
    auto* leafWeapon = leaf->AddComponent<Weapon>();
    EXPECT_EQ(root->GetComponentInChildren<Weapon>(), leafWeapon);
    EXPECT_EQ(leaf->GetComponentInParent<Marker>(), rootMarker);
    EXPECT_EQ(leaf->GetComponentInParent<Weapon>(), leafWeapon);  // itself first
    // The nearest match wins, so a Marker on the middle object now hides the root's.
    auto* middleMarker = middle->AddComponent<Marker>();
    EXPECT_EQ(leaf->GetComponentInParent<Marker>(), middleMarker);
    // This makes the leaf inactive in the hierarchy as well, though its own flag is untouched, so
    // the downward search misses its Weapon unless inactive objects are asked for.
    middle->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Weapon>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Weapon>(true), leafWeapon);
    EXPECT_EQ(leaf->GetComponentInParent<Marker>(), rootMarker);  // the inactive middle is passed over
    EXPECT_EQ(leaf->GetComponentInParent<Marker>(true), middleMarker);
    std::vector<Weapon*> all;
    root->GetComponentsInChildren(all, true);
    EXPECT_EQ(all.size(), 1u);
}

}  // namespace
