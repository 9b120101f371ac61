// Colliders far larger than a grid cell (a designer's size of 1e7): each is one entry beside the
// grid, found by every query and trigger test like any other collider.
#include <limits>

#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using physicstest::PhysicsFixture;
using Names = std::vector<std::string>;

namespace {

// Checks how a box of edge 1e7 is stored and found, and what happens when a collider crosses the
// size bound in either direction. Each test places colliders through the fixture, runs a query or
// a physics step, then reads the world's counters. The order matters: a size change is counted
// once a query has taken it in, so the counter checks follow an overlap call. The box is centred
// on the origin, so its faces lie at plus and minus 5e6 on each axis, and probe points are picked
// on either side of that.
class OversizedColliderTest : public PhysicsFixture {};

constexpr float kHuge = 1e7f;

TEST_F(OversizedColliderTest, AHugeColliderTakesNoCellsAndEveryQueryFindsIt) {
    Box("Huge", {0, 0, 0}, glm::vec3(kHuge))->Owner().SetLayer(2);
    Sphere("Small", {2, 0, 2}, 0.5f)->Owner().SetLayer(3);
    EXPECT_EQ(Overlapping({2, 0, 2}, 1), (Names{"Huge", "Small"}));
    // (a query brings the grid up to date with the new size)
    EXPECT_EQ(WorldPhysics().OversizedCount(), 1u);
    // A sphere 1 unit wide can straddle a cell border along two axes and so touch up to four
    // cells, hence a bound and not an exact count.
    EXPECT_LE(WorldPhysics().GridCellCount(), 4u) << "only the small sphere's cells";
    EXPECT_EQ(Overlapping({4e6f, 1, -4e6f}, 1), Names{"Huge"});
    EXPECT_EQ(Overlapping({4e6f, 1, -4e6f}, 1, LayerMask::Layer(3)), Names{});
    EXPECT_TRUE(Physics::CheckSphere({-4.9e6f, 0, 4.9e6f}, 0.1f, LayerMask::Layer(2)));
    // The face is at x = -5e6 and this probe reaches no nearer than about -5.1e6, so it misses;
    // the one before sits at 4.9e6, just inside.
    EXPECT_FALSE(Physics::CheckSphere({-5.1e6f, 0, 0}, 0.1f));

    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({1e6f, 0, 0}, 0.5f, {1, 0, 0}, 10, hit));
    EXPECT_EQ(hit.collider->Owner().Name(), "Huge");
    EXPECT_EQ(hit.distance, 0) << "the cast starts inside it";
    ASSERT_TRUE(Physics::SphereCast({0, 0, -6e6f}, 1, {0, 0, 1}, 2e6f, hit));
    EXPECT_EQ(hit.collider->Owner().Name(), "Huge");
    // The cast starts 1e6 in front of the face at z = -5e6 and its own radius takes 1 off the way.
    // Floats near 6e6 are 0.5 apart, so the tolerance has to be this wide.
    EXPECT_NEAR(hit.distance, 1e6f - 1, 1.0f);
    EXPECT_TRUE(Physics::SphereCast({0, 0, -6e6f}, 1, {0, 0, 1}, std::numeric_limits<float>::infinity(), hit));
}

TEST_F(OversizedColliderTest, AHugeTriggerReportsWhatEntersIt) {
    Logged(Box("Zone", {0, 0, 0}, glm::vec3(kHuge), true));
    // The zone's face is at x = 5e6, so the walker starts about a million units outside and the
    // first step must stay silent.
    SphereCollider* walker = Sphere("Walker", {6e6f, 0, 0}, 1);
    Logged(walker);
    PhysicsSteps(1);
    EXPECT_TRUE(contacts.empty());
    walker->Node().SetPosition({4e6f, 0, 3e6f});
    PhysicsSteps(1);
    EXPECT_EQ(contacts, (Names{"Zone<Walker", "Walker<Zone"}));
    // The pair counts as one contact although both sides were told.
    EXPECT_EQ(WorldPhysics().ContactCount(), 1u);
}

TEST_F(OversizedColliderTest, GrowingPastTheBoundLeavesTheGridAndShrinkingComesBack) {
    BoxCollider* box = Box("Box", {0, 0, 0}, glm::vec3(2));
    Sphere("Probe", {30, 0, 30}, 0.5f);
    // The baseline holds the cells of both Box and Probe. Probe stays put throughout, so a later
    // difference comes from Box alone.
    const size_t cells = WorldPhysics().GridCellCount();
    box->SetSize(glm::vec3(kHuge));
    EXPECT_EQ(Overlapping({-3e6f, 0, 2e6f}, 1), Names{"Box"});
    EXPECT_EQ(WorldPhysics().OversizedCount(), 1u);
    EXPECT_LT(WorldPhysics().GridCellCount(), cells);
    box->SetSize(glm::vec3(2));
    EXPECT_EQ(Overlapping({-3e6f, 0, 2e6f}, 1), Names{});
    EXPECT_EQ(Overlapping({0.5f, 0, 0.5f}, 0.1f), Names{"Box"});
    EXPECT_EQ(WorldPhysics().OversizedCount(), 0u);
    EXPECT_EQ(WorldPhysics().GridCellCount(), cells);
}

}  // namespace
