// The query facade: filters, result order and limits, what takes part, and seeing the world as
// it is at the moment of the call.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/reflect/Reflect.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using physicstest::PhysicsFixture;
using Names = std::vector<std::string>;

namespace {

class QueryTest : public PhysicsFixture {};

// Runs the same filters through the three queries, which must agree on what takes part.
TEST_F(QueryTest, LayerMasksAndTheTriggerOptionFilterEveryQuery) {
    Sphere("Ground", {0, 0, 0}, 1)->Owner().SetLayer(3);
    Sphere("Enemy", {0, 0, 0.5f}, 1)->Owner().SetLayer(5);
    Sphere("Coin", {0, 0, 1}, 1, true)->Owner().SetLayer(5);
    struct Case {
        const char* name;
        LayerMask mask;
        QueryTriggers triggers;
        Names found;
        // Null means that the cast should hit nothing.
        const char* nearestHit;  // of a cast from far along -z
    };
    // The cast starts at z = 20 with radius 0.5. Coin's near side is at z = 2, Enemy's at 1.5 and
    // Ground's at 1, so contact comes at 17.5, 18 and 18.5, and each filter uncovers the next ball
    // behind. A mask of two layers accepts a collider on either, and an empty mask accepts none.
    const Case cases[] = {
        {"everything", LayerMask::Everything(), QueryTriggers::Collide, {"Ground", "Enemy", "Coin"}, "Coin"},
        {"no triggers", LayerMask::Everything(), QueryTriggers::Ignore, {"Ground", "Enemy"}, "Enemy"},
        {"one layer", LayerMask::Layer(5), QueryTriggers::Collide, {"Enemy", "Coin"}, "Coin"},
        {"one layer, no triggers", LayerMask::Layer(5), QueryTriggers::Ignore, {"Enemy"}, "Enemy"},
        {"two layers", LayerMask::Layer(3) | LayerMask::Layer(7), QueryTriggers::Collide, {"Ground"}, "Ground"},
        {"no layer", LayerMask{}, QueryTriggers::Collide, {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Overlapping({0, 0, 0}, 2, c.mask, c.triggers), c.found);
        EXPECT_EQ(Physics::CheckSphere({0, 0, 0}, 2, c.mask, c.triggers), !c.found.empty());
        RaycastHit hit;
        const bool hits = Physics::SphereCast({0, 0, 20}, 0.5f, {0, 0, -1}, 40, hit, c.mask, c.triggers);
        ASSERT_EQ(hits, c.nearestHit != nullptr);
        if (hits) {
            EXPECT_EQ(hit.collider->Owner().Name(), c.nearestHit);
        }
    }
}

// The next query sees a new layer at once, for every collider of the object, whether or not
// it moves, and one that sat out of the world meanwhile comes back on its current layer.
TEST_F(QueryTest, AChangeOfLayerIsSeenByTheNextQuery) {
    SphereCollider* crate = Sphere("Crate", {0, 0, 0}, 1);
    auto* lid = crate->Owner().AddComponent<BoxCollider>();  // a second collider on the same node
    crate->Owner().SetLayer(4);
    // Results are listed per collider, so an object with two of them appears twice.
    EXPECT_EQ(Overlapping({0, 0, 0}, 1, LayerMask::Layer(4)), (Names{"Crate", "Crate"}));
    EXPECT_EQ(Overlapping({0, 0, 0}, 1, LayerMask::Layer(0)), Names{});

    crate->Owner().SetLayer(6);  // no frame, no move
    EXPECT_EQ(Overlapping({0, 0, 0}, 1, LayerMask::Layer(6)), (Names{"Crate", "Crate"}));
    EXPECT_EQ(Overlapping({0, 0, 0}, 1, LayerMask::Layer(4)), Names{});
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 0}, 1, LayerMask::Layer(6)));
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 1, LayerMask::Layer(4)));

    // a move not yet seen by any query, then a change of layer: both are seen
    crate->Node().SetPosition({0, 0, 10});
    crate->Owner().SetLayer(1);
    RaycastHit hit;
    EXPECT_FALSE(Physics::SphereCast({0, 0, -5}, 0.5f, {0, 0, 1}, 30, hit, LayerMask::Layer(6)));
    ASSERT_TRUE(Physics::SphereCast({0, 0, -5}, 0.5f, {0, 0, 1}, 30, hit, LayerMask::Layer(1)));
    // The ball at z = 10 is touched when the cast's centre is at 10 - 1 - 0.5 = 8.5, which is 13.5
    // from the start at -5.
    EXPECT_NEAR(hit.distance, 13.5f, 1e-3f);
    // The old place is empty even on the new layer, so the move was taken in together with the
    // layer.
    EXPECT_EQ(Overlapping({0, 0, 0}, 1, LayerMask::Layer(1)), Names{});

    // The box is out of the world while the layer changes. Once enabled again it must answer on
    // layer 2, not on layer 1, where it was when it left.
    lid->SetEnabled(false);
    crate->Owner().SetLayer(2);
    EXPECT_EQ(Overlapping({0, 0, 10}, 1, LayerMask::Layer(2)), Names{"Crate"});
    lid->SetEnabled(true);
    EXPECT_EQ(Overlapping({0, 0, 10}, 1, LayerMask::Layer(2)), (Names{"Crate", "Crate"}));
    EXPECT_EQ(Overlapping({0, 0, 10}, 1, LayerMask::Layer(1)), Names{});

    // The same for the whole object: both colliders leave together and come back on the layer set
    // in between.
    crate->Owner().SetActive(false);
    crate->Owner().SetLayer(3);
    crate->Owner().SetActive(true);
    EXPECT_EQ(Overlapping({0, 0, 10}, 1, LayerMask::Layer(3)), (Names{"Crate", "Crate"}));
    EXPECT_EQ(Overlapping({0, 0, 10}, 1, LayerMask::Layer(2)), Names{});
}

// Covers a world that never held a collider, with an unlimited cast as well, and one whose only
// collider has been disabled.
TEST_F(QueryTest, AnEmptyWorldFindsNothing) {
    EXPECT_EQ(Overlapping({0, 0, 0}, 5), Names{});
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 5));
    RaycastHit hit;
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 1, {0, 0, 1}, std::numeric_limits<float>::infinity(), hit));
    Sphere("Gone", {0, 0, 0}, 1)->SetEnabled(false);
    EXPECT_EQ(Overlapping({0, 0, 0}, 5), Names{});
}

TEST_F(QueryTest, ResultsComeInCreationOrderAndStopAtTheBufferSize) {
    // created in an order unrelated to where they stand, and one enabled only after the others
    Sphere("C", {-3, 0, 0}, 1);
    // Created second and enabled last. It is still expected second, so the order follows creation
    // and not entry into the world.
    SphereCollider* late = Sphere("A", {2, 0, 0}, 1);
    late->SetEnabled(false);
    Sphere("B", {0, 0, 9}, 1);
    Sphere("D", {5, 0, 5}, 1);
    Sphere("E", {0, 0, -9}, 1);
    late->SetEnabled(true);

    EXPECT_EQ(Overlapping({0, 0, 0}, 20), (Names{"C", "A", "B", "D", "E"}));
    std::vector<Collider*> small(3, nullptr);
    // The limit cuts the same ordered list, so these are the first three created and not the three
    // nearest.
    EXPECT_EQ(NamesOf(small, Physics::OverlapSphere({0, 0, 0}, 20, small)), (Names{"C", "A", "B"}));
    // An empty buffer is allowed and gives a count of 0.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 20, std::span<Collider*>()), 0);

    // a blast among 60 with room for 50 finds the first 50 and writes nothing past them
    for (int i = 0; i < 60; ++i) Sphere("Soldier" + std::to_string(i), {0.1f * float(i % 7), 0, 40}, 0.5f);
    // One slot more than the query is given. The last stays null unless something is written past
    // the 50.
    std::vector<Collider*> blast(51, nullptr);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 40}, 5, std::span(blast).first(50)), 50);
    EXPECT_EQ(blast[0]->Owner().Name(), "Soldier0");
    EXPECT_EQ(blast[49]->Owner().Name(), "Soldier49");
    EXPECT_EQ(blast[50], nullptr);
}

// Takes four colliders out in different ways, then brings back all but the destroyed one.
TEST_F(QueryTest, OnlyEnabledCollidersOnActiveObjectsTakePart) {
    SphereCollider* disabled = Sphere("Disabled", {0, 0, 0}, 1);
    SphereCollider* inactive = Sphere("Inactive", {0, 0, 0}, 1);
    SceneObject* parent = Place("Parent", {0, 0, 0});
    SphereCollider* underInactive = Sphere("UnderInactive", {0, 0, 0}, 1);
    // The collider is neither disabled nor inactive itself; it drops out because its parent does.
    underInactive->Owner().Node().SetParent(&parent->Node());
    SphereCollider* destroyed = Sphere("Destroyed", {0, 0, 0}, 1);
    disabled->SetEnabled(false);
    inactive->Owner().SetActive(false);
    parent->SetActive(false);
    Destroy(destroyed->Owner());
    EXPECT_EQ(Overlapping({0, 0, 0}, 1), (Names{"Destroyed"})) << "destruction waits for the end of the frame";
    // Completes the pending destruction; until then that collider is still found.
    Frames(1);
    EXPECT_EQ(Overlapping({0, 0, 0}, 1), Names{});
    RaycastHit hit;
    EXPECT_FALSE(Physics::SphereCast({0, 0, -5}, 0.1f, {0, 0, 1}, 10, hit));
    // Shows that colliders which take no part are gone from the world's count, not merely filtered
    // out by the queries.
    EXPECT_EQ(WorldPhysics().ColliderCount(), 0u);

    disabled->SetEnabled(true);
    inactive->Owner().SetActive(true);
    parent->SetActive(true);
    // The order is again that of creation.
    EXPECT_EQ(Overlapping({0, 0, 0}, 1), (Names{"Disabled", "Inactive", "UnderInactive"}));
}

// Moves its node during Update; a behaviour created after it queries in the same frame.
class Mover : public Behaviour {
public:
    glm::vec3 target{0};
    static void Reflect(TypeBuilder<Mover>&) {}

protected:
    void Update() override { Node().SetPosition(target); }
};

class Looker : public Behaviour {
public:
    glm::vec3 at{0};
    Names seen;
    static void Reflect(TypeBuilder<Looker>&) {}

protected:
    void Update() override {
        // A plain array converts to the span the query takes, with room for 8 results.
        Collider* buffer[8];
        const int count = Physics::OverlapSphere(at, 0.5f, buffer);
        // Keeps the names of the latest frame only.
        seen.clear();
        for (int i = 0; i < count; ++i) seen.push_back(buffer[i]->Owner().Name());
    }
};

TEST_F(QueryTest, QueriesSeeNodesAsTheyAreNow) {
    SphereCollider* coin = Sphere("Coin", {0, 0, 0}, 0.5f);
    // This must be added before the Looker below, because the test counts on its Update running
    // first in the frame.
    coin->Owner().AddComponent<Mover>()->target = {10, 0, 0};
    auto* looker = Make("Looker")->AddComponent<Looker>();
    looker->at = {10, 0, 0};
    Frames(1);
    EXPECT_EQ(looker->seen, (Names{"Coin"})) << "moved by an earlier Update of the same frame";

    coin->Node().SetPosition({0, 0, 30});
    // No frame runs between the move and the query. One would also let the Mover put the coin back
    // at x = 10.
    EXPECT_EQ(Overlapping({0, 0, 30}, 0.1f), (Names{"Coin"}));

    // a child follows its parent's move, turn and scale at once
    SceneObject* squad = Place("Squad", {0, 0, 0});
    SphereCollider* soldier = Sphere("Soldier", {0, 0, 2}, 0.25f);
    soldier->Owner().Node().SetParent(&squad->Node());
    squad->Node().SetPosition({0, 0, 100});
    EXPECT_EQ(Overlapping({0, 0, 102}, 0.1f), (Names{"Soldier"}));
    squad->Node().SetEulerAngles({0, 90, 0});
    // A quarter turn about y carries local +z to +x, so the offset (0, 0, 2) becomes (2, 0, 0)
    // from the squad at z = 100.
    EXPECT_EQ(Overlapping({2, 0, 100}, 0.1f), (Names{"Soldier"}));
    squad->Node().SetLocalScale({3, 3, 3});
    // Scale 3 moves the soldier out to 2 * 3 = 6 and makes its radius 0.75. It then spans x 5.25
    // to 6.75, which leaves x = 2 empty.
    EXPECT_EQ(Overlapping({6, 0, 100}, 0.1f), (Names{"Soldier"}));
    EXPECT_EQ(Overlapping({2, 0, 100}, 0.1f), Names{});

    // shape fields take effect at once too
    soldier->SetRadius(2);  // 6 once scaled, around (6, 0, 100)
    // Radius 6 about x = 6 spans 0 to 12, so probes near both ends find it.
    EXPECT_EQ(Overlapping({11.5f, 0, 100}, 0.1f), (Names{"Soldier"}));
    EXPECT_EQ(Overlapping({0.5f, 0, 100}, 0.1f), (Names{"Soldier"}));
    soldier->SetCenter({0, 0, 1});  // local forward, turned to +x and scaled: now around (9, 0, 100)
    // About x = 9 the span is 3 to 15, so 14.5 is inside and 0.5 no longer is.
    EXPECT_EQ(Overlapping({14.5f, 0, 100}, 0.1f), (Names{"Soldier"}));
    EXPECT_EQ(Overlapping({0.5f, 0, 100}, 0.1f), Names{});
}

// Sets up balls that compete for one cast, then varies the start, layer, length and direction.
TEST_F(QueryTest, SphereCastsKeepTheNearestHit) {
    Sphere("Far", {0, 0, 20}, 1)->Owner().SetLayer(2);
    Sphere("Near", {0, 0, 10}, 1);
    Sphere("TieLate", {2, 0, 10}, 1);
    Sphere("Around", {0, 0, -2}, 3);
    RaycastHit hit;

    // Around, centred at z = -2 with radius 3, reaches z = 1 and so encloses the start. The later
    // casts start at z = 2, where a sphere of radius 0.5 stands clear of it.
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 100, hit, LayerMask::Everything()));
    EXPECT_EQ(hit.collider->Owner().Name(), "Around") << "overlapping at the start is a hit at distance 0";
    EXPECT_EQ(hit.distance, 0);

    // halfway between two equal balls
    ASSERT_TRUE(Physics::SphereCast({1, 0, 2}, 0.5f, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.collider->Owner().Name(), "Near") << "equally near: the earlier-created one";
    // Both balls are 1 to the side and the radii add to 1.5, so contact comes sqrt(2.25 - 1) =
    // sqrt(1.25) before z = 10, counted from the start at 2.
    EXPECT_NEAR(hit.distance, 8 - std::sqrt(1.25f), 1e-4f);

    ASSERT_TRUE(Physics::SphereCast({0, 0, 2}, 0.5f, {0, 0, 1}, 100, hit, LayerMask::Layer(2)));
    EXPECT_EQ(hit.collider->Owner().Name(), "Far");
    // The mask lets the cast pass the nearer ball. Contact is at 20 - 1 - 0.5 = 18.5, which is
    // 16.5 from the start.
    EXPECT_NEAR(hit.distance, 16.5f, 1e-4f);

    EXPECT_TRUE(Physics::SphereCast({0, 0, 2}, 0.5f, {0, 0, 1}, std::numeric_limits<float>::infinity(), hit,
                                    LayerMask::Layer(2)));
    // The limit of 16 ends 0.5 before that contact.
    EXPECT_FALSE(Physics::SphereCast({0, 0, 2}, 0.5f, {0, 0, 1}, 16, hit, LayerMask::Layer(2)));
    // A negative length finds nothing and is not taken as a cast backwards.
    EXPECT_FALSE(Physics::SphereCast({0, 0, 2}, 0.5f, {0, 0, 1}, -1, hit));
    EXPECT_FALSE(Physics::SphereCast({0, 0, 2}, 0.5f, {0, 0, -1}, 100, hit, LayerMask::Layer(2)));
}

}  // namespace
