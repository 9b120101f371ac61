// Placement in the hierarchy: local and world values, re-parenting, directions, Euler angles.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Rotation.h"
#include "engine/reflect/Reflect.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// The hierarchy tests build objects with Make, place them through their nodes and read the result
// back from the other side, setting local values and expecting world ones or the reverse. The
// expected numbers follow from applying the parent's scale, then its rotation, then its position,
// with +z as forward and a positive yaw turning +z towards +x. Vectors are compared through
// ExpectVec, which leaves room for float rounding, while move counts, node pointers and recorded
// entries must match exactly.
class SceneNodeTest : public enginetest::EngineFixture {};

// Checks each component on its own, so one failure shows all the axes that are off. Callers
// comparing angles in degrees pass a wider tolerance than the default.
void ExpectVec(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(SceneNodeTest, WorldPlacementComposesDownTheChain) {
    SceneNode& parent = Make("Parent")->Node();
    SceneNode& child = Make("Child", &parent.Owner())->Node();
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    child.SetLocalPosition({0, 0, 1});
    ExpectVec(child.Position(), {12, 0, 0});  // forward of a yaw of 90 is +x, scaled by 2
    ExpectVec(child.Forward(), {1, 0, 0});
    ExpectVec(child.LossyScale(), {2, 2, 2});
    // moving the parent moves the cached world position of the child
    parent.SetLocalPosition({0, 5, 0});
    ExpectVec(child.Position(), {2, 5, 0});
    // The world offset from the parent is (0, 0, 4). Undoing the yaw of 90 gives (-4, 0, 0), and
    // undoing the scale of 2 gives the local (-2, 0, 0).
    child.SetPosition({0, 5, 4});
    ExpectVec(child.LocalPosition(), {-2, 0, 0});
}

// Counts the moves it is told of.
class MoveCounter final : public NodeWatcher {
public:
    int moves = 0;
    void OnNodeMoved(SceneNode&, uint32_t) override { ++moves; }
    void OnLayerChanged(SceneNode&, uint32_t) override {}
};

TEST_F(SceneNodeTest, SettingTheRotationItHasMovesNothing) {
    SceneNode& parent = Make("Parent")->Node();
    parent.SetEulerAngles({0, 30, 0});
    SceneNode& child = Make("Child", &parent.Owner())->Node();
    child.SetLocalPosition({0, 0, 1});
    // Under the parent's yaw of 30 this world yaw is a local yaw of 45, so the rotation the child
    // has is a product of two quaternions and need not match heading bit for bit.
    const glm::quat heading = QuaternionFromEuler({0, 75, 0});
    child.SetRotation(heading);
    MoveCounter counter;
    child.SetWatcher(&counter);  // reads the placement, so the next move is told

    // as a finished turn does, frame after frame, landing a few ulps off or as -q
    for (int i = 0; i < 3; ++i) child.SetRotation(heading);
    glm::quat nudged = heading;
    nudged.w = std::nextafter(std::nextafter(nudged.w, 2.0f), 2.0f);
    nudged.y = std::nextafter(nudged.y, -2.0f);
    child.SetRotation(nudged);
    // A quaternion and its negation describe the same rotation, so a plain component comparison
    // would wrongly see a move here.
    child.SetRotation(-heading);
    EXPECT_EQ(counter.moves, 0);

    // a hundredth of a degree is a turn
    child.SetRotation(QuaternionFromEuler({0, 75.01f, 0}));
    EXPECT_EQ(counter.moves, 1);
    EXPECT_NEAR(child.EulerAngles().y, 75.01f, 1e-3f);
    child.SetRotation(QuaternionFromEuler({0, 80, 0}));
    EXPECT_EQ(counter.moves, 2);
    ExpectVec(child.Forward(), QuaternionFromEuler({0, 80, 0}) * kForward);
    // The counter is a local of this test, so the node has to let go of its pointer before the
    // counter goes out of scope.
    child.SetWatcher(nullptr);
}

TEST_F(SceneNodeTest, SetParentKeepsWorldOrLocalPlacement) {
    SceneNode& parent = Make("Parent")->Node();
    parent.SetPosition({5, 0, 0});
    parent.SetEulerAngles({0, 180, 0});
    SceneNode& a = Make("A")->Node();
    a.SetPosition({1, 2, 3});
    // Keeping the world placement: the offset from the parent is (-4, 2, 3), and undoing its yaw
    // of 180 negates x and z, giving the local (4, 2, -3).
    a.SetParent(&parent, true);
    ExpectVec(a.Position(), {1, 2, 3});
    ExpectVec(a.LocalPosition(), {4, 2, -3});

    SceneNode& b = Make("B")->Node();
    b.SetPosition({1, 2, 3});
    // Keeping the local placement: (1, 2, 3) turned by 180 is (-1, 2, -3), and adding the parent's
    // (5, 0, 0) gives the world (4, 2, -3).
    b.SetParent(&parent, false);
    ExpectVec(b.LocalPosition(), {1, 2, 3});
    ExpectVec(b.Position(), {4, 2, -3});

    b.SetParent(nullptr, true);
    ExpectVec(b.Position(), {4, 2, -3});
    // Only A is left, so detaching B also took it off the parent's list.
    EXPECT_EQ(parent.ChildCount(), 1u);
}

TEST_F(SceneNodeTest, DirectionsAndLookAt) {
    SceneNode& node = Make("N")->Node();
    ExpectVec(node.Forward(), {0, 0, 1});
    ExpectVec(node.Right(), {1, 0, 0});
    ExpectVec(node.Up(), {0, 1, 0});
    node.SetPosition({1, 0, 1});
    node.LookAt({1, 0, -4});
    ExpectVec(node.Forward(), {0, 0, -1});
    ExpectVec(node.Up(), {0, 1, 0});
    ExpectVec(node.EulerAngles(), {0, 180, 0}, 1e-3f);
    // The view direction is +y, so an up hint along y would be parallel to it and could not settle
    // the roll.
    node.LookAt({1, 5, 1}, {0, 0, 1});  // straight up, with z as the up hint
    ExpectVec(node.Forward(), {0, 1, 0});
}

TEST_F(SceneNodeTest, EulerAnglesUseYawOverPitchOverRoll) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 forward;
        glm::vec3 up;
    };
    // In the last row the pitch of 30 turns forward to (0, -0.5, 0.866), and the yaw of 45 then
    // splits 0.866 evenly into x and z, 0.612 each. Any other order of the three turns would
    // change these vectors.
    const Case cases[] = {
        {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},     // yaw right
        {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},    // pitch down
        {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},    // roll left
        {{90, 90, 0}, {0, -1, 0}, {1, 0, 0}},   // pitch happens inside the yaw
        {{30, 45, 60}, {0.61237f, -0.5f, 0.61237f}, {-0.43559f, 0.43301f, 0.78915f}},
    };
    for (const Case& c : cases) {
        const glm::quat q = QuaternionFromEuler(c.euler);
        ExpectVec(q * kForward, c.forward, 1e-3f);
        ExpectVec(q * kUp, c.up, 1e-3f);
        // round trip through angles in [0, 360)
        const glm::quat back = QuaternionFromEuler(EulerFromQuaternion(q));
        // Rotations are compared instead of angles because at a pitch of 90 yaw and roll turn
        // about the same axis, so different angles can describe one rotation.
        EXPECT_LT(AngleBetween(q, back), 0.01f) << c.euler.x << "," << c.euler.y << "," << c.euler.z;
    }
    ExpectVec(EulerFromQuaternion(QuaternionFromEuler({-10, 370, 0})), {350, 10, 0}, 1e-3f);
}

TEST_F(SceneNodeTest, FindWalksAPathOfNames) {
    SceneObject* root = Make("Root");
    SceneObject* hand = Make("Hand", root);
    SceneObject* gun = Make("Gun", hand);
    EXPECT_EQ(root->Node().Find("Hand/Gun"), &gun->Node());
    // An empty path names the starting node itself, while a missing step gives null even when the
    // steps before it exist.
    EXPECT_EQ(root->Node().Find(""), &root->Node());
    EXPECT_EQ(root->Node().Find("Hand/Nothing"), nullptr);
    // Gun is two levels below Root, so the check covers all ancestors and not just the direct
    // parent.
    EXPECT_TRUE(gun->Node().IsChildOf(root->Node()));
    EXPECT_FALSE(root->Node().IsChildOf(gun->Node()));
}

TEST_F(SceneNodeTest, ReparentingUnderAnInactiveParentDeactivates) {
    SceneObject* inactive = Make("Off");
    inactive->SetActive(false);
    SceneObject* moved = Make("Moved");
    moved->AddComponent<enginetest::Recording>();
    // Drops whatever adding the component recorded, so that the list below holds only what the
    // re-parenting caused.
    rec.Clear();
    moved->Node().SetParent(&inactive->Node());
    EXPECT_FALSE(moved->ActiveInHierarchy());
    EXPECT_EQ(rec.entries, (std::vector<std::string>{"Moved.OnDisable"}));
    moved->Node().SetParent(nullptr);
    // Moved was never switched off itself; it was inactive only through its parent, so leaving
    // that parent is enough to bring it back.
    EXPECT_TRUE(moved->ActiveInHierarchy());
}

}  // namespace
