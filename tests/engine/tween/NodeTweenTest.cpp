// Tweens of a node's position, height, scale and rotation, and of a position along a path.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "engine/core/Mathf.h"
#include "engine/tween/CatmullRomPath.h"
#include "tests/engine/tween/TweenTestSupport.h"

using namespace engine;
using tweentest::Heading;

namespace {

// Starts tweens on scene nodes, moves time on by hand with Step or Frames, and checks the value in
// flight and after the end. Many tests run a one-second tween for 0.5 s and then 0.6 s more, which
// passes the end and shows that the value stops there. They set Ease::Linear so that half the time
// means half the way, since the default curve is already at three quarters by then. CatmullRomPath
// is checked on its own before the tweens that follow a path.
class NodeTweenTest : public tweentest::TweenFixture {
protected:
    // A child under a moved, doubled parent, so world and local values differ.
    SceneNode& Child() {
        SceneNode& parent = Node("Parent", {10, 0, 0});
        parent.SetLocalScale(glm::vec3(2));
        SceneNode& child = Node("Child", {1, 2, 3});
        // With false the child keeps its local values under the new parent, so its world position
        // becomes 10 + 2 * 1, 2 * 2, 2 * 3, that is (12, 4, 6).
        child.SetParent(&parent, false);
        return child;
    }
};

TEST_F(NodeTweenTest, PositionAndScaleTweensMoveTheirOwnValueHalfwayThenToTheEnd) {
    struct Case {
        const char* name;
        std::function<TweenHandle(SceneNode&)> start;
        std::function<glm::vec3(const SceneNode&)> read;
        glm::vec3 half;
        glm::vec3 end;
    };
    auto world = [](const SceneNode& n) { return n.Position(); };  // child starts at (12, 4, 6)
    auto local = [](const SceneNode& n) { return n.LocalPosition(); };
    auto scale = [](const SceneNode& n) { return n.LocalScale(); };
    // The halves lie midway between the child's start and the target, in the space the row reads.
    // Move goes from x = 12 to 30 and is at 21 halfway; ScaleY goes from 1 to 0.3 and is at 0.65.
    const Case cases[] = {
        {"Move", [](SceneNode& n) { return Tween::Move(n, {30, 4, 6}, 1); }, world, {21, 4, 6}, {30, 4, 6}},
        {"LocalMove", [](SceneNode& n) { return Tween::LocalMove(n, {3, 2, 3}, 1); }, local, {2, 2, 3}, {3, 2, 3}},
        {"MoveY", [](SceneNode& n) { return Tween::MoveY(n, 14, 1); }, world, {12, 9, 6}, {12, 14, 6}},
        {"LocalMoveY", [](SceneNode& n) { return Tween::LocalMoveY(n, 0, 1); }, local, {1, 1, 3}, {1, 0, 3}},
        {"Scale", [](SceneNode& n) { return Tween::Scale(n, 3.0f, 1); }, scale, {2, 2, 2}, {3, 3, 3}},
        {"ScaleVector", [](SceneNode& n) { return Tween::Scale(n, glm::vec3(1, 3, 0), 1); }, scale, {1, 2, 0.5f},
         {1, 3, 0}},
        {"ScaleY", [](SceneNode& n) { return Tween::ScaleY(n, 0.3f, 1); }, scale, {1, 0.65f, 1}, {1, 0.3f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new parent and child for each case, so no case starts from where another ended.
        SceneNode& node = Child();
        TweenHandle tween = c.start(node).SetEase(Ease::Linear);
        Step(0.5f);
        EXPECT_VEC3_NEAR(c.read(node), c.half, 1e-3f);
        EXPECT_TRUE(tween.IsActive());
        Step(0.6f);
        // Exact, unlike the halfway check: the tween has to land on the target itself, even where
        // a world position passes through the scaled parent.
        EXPECT_EQ(c.read(node), c.end);
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST_F(NodeTweenTest, TheDefaultCurveIsOutQuad) {
    SceneNode& plain = Node("Plain");
    SceneNode& unset = Node("Unset");
    Tween::LocalMove(plain, {10, 0, 0}, 1);
    Tween::LocalMove(unset, {10, 0, 0}, 1).SetEase(Ease::Unset);
    Step(0.5f);
    // OutQuad at half time is 1 - 0.5² = 0.75, hence 7.5; a linear curve would give 5.
    EXPECT_NEAR(plain.LocalPosition().x, 7.5f, 1e-3f);
    EXPECT_NEAR(unset.LocalPosition().x, 7.5f, 1e-3f);
}

TEST_F(NodeTweenTest, AHeightTweenLeavesTheOtherCoordinatesToWhateverElseMovesThem) {
    SceneNode& coin = Node("Coin", {2, 0, 5});
    Tween::LocalMoveY(coin, 1, 1).SetEase(Ease::Linear);
    Step(0.5f);
    // Changes x and z in mid-flight and keeps the tweened y. A tween that wrote back the whole
    // position it started with would return them to 2 and 5.
    coin.SetLocalPosition({7, coin.LocalPosition().y, 9});
    Step(0.6f);
    EXPECT_EQ(coin.LocalPosition(), glm::vec3(7, 1, 9));
}

TEST_F(NodeTweenTest, ARotationTweenTakesTheShortestTurnToAQuaternion) {
    SceneNode& node = Node("N");
    // From 350 to 30 is 40 degrees across 0, so halfway is 370, or 10. The long way round would be
    // at 190.
    node.SetRotation(QuaternionFromEuler({0, 350, 0}));
    Tween::Rotate(node, QuaternionFromEuler({0, 30, 0}), 1).SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_NEAR(Heading(node), 10, 0.05f);  // through 0, not back through 180
    Step(0.6f);
    EXPECT_NEAR(Heading(node), 30, 1e-3f);
}

// Sums the per-frame change of heading, so whole turns are counted.
float Turned(const SceneNode& node, int frames, const std::function<void()>& frame) {
    float turned = 0;
    float last = Heading(node);
    for (int i = 0; i < frames; ++i) {
        frame();
        const float now = Heading(node);
        // DeltaAngle gives the signed shortest difference, so the sum is right only while a single
        // frame turns the node less than 180 degrees. The tests here turn 6 or 12 degrees a frame.
        turned += Mathf::DeltaAngle(last, now);
        last = now;
    }
    return turned;
}

TEST_F(NodeTweenTest, EulerAnglesBeyond360TurnAllTheWayWhileTheFastModeTakesTheShortCut) {
    SceneNode& spinner = Node("Spinner");
    SceneNode& shortcut = Node("Shortcut");
    Tween::RotateEuler(spinner, {0, 720, 0}, 2, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    // In the default mode 720 is the same heading as 0, so this node has nothing to turn.
    Tween::RotateEuler(shortcut, {0, 720, 0}, 2).SetEase(Ease::Linear);
    float shortcutTurned = 0;
    float shortcutLast = Heading(shortcut);
    // Both nodes end at heading 0, so only the summed turns tell the modes apart. The shortcut is
    // summed inside the same callback because both tweens advance with the same frames; 130 frames
    // outlast the two seconds.
    const float turned = Turned(spinner, 130, [&] {
        Frames(1);
        shortcutTurned += Mathf::DeltaAngle(shortcutLast, Heading(shortcut));
        shortcutLast = Heading(shortcut);
    });
    EXPECT_NEAR(turned, 720, 0.1f);
    EXPECT_NEAR(shortcutTurned, 0, 1e-3f);
}

TEST_F(NodeTweenTest, ASpinRepeatingIncrementallyKeepsTurningInWorldSpace) {
    // A trap: world Euler angles to (0, 720, 0) per second, forever, each repetition going on
    // from where the last one ended.
    SceneNode& trap = Node("Trap");
    TweenHandle spin = Tween::RotateEuler(trap, {0, 720, 0}, 1, RotateMode::FastBeyond360)
                           .SetEase(Ease::Linear)
                           .SetLoops(-1, LoopType::Incremental);
    const float turned = Turned(trap, 150, [&] { Frames(1); });  // 2.5 s
    // 2.5 s at 720 degrees a second. Ending after one repetition would leave the sum at 720.
    EXPECT_NEAR(turned, 1800, 0.5f);
    EXPECT_TRUE(spin.IsActive());
}

TEST_F(NodeTweenTest, AnAddedLocalRotationSpinsAboutTheNodesOwnAxisFromWhereItStood) {
    SceneNode& model = Node("Model");
    const glm::quat tilted = QuaternionFromEuler({20, 30, 0});
    model.SetLocalRotation(tilted);
    Tween::LocalRotateEuler(model, {0, 360, 0}, 1, RotateMode::LocalAxisAdd).SetEase(Ease::Linear);
    Step(0.25f);
    // The added turn stands on the right of the product, which makes it a turn about the node's
    // own tilted axis; on the left it would be about the parent's. A quarter of 360 is 90 degrees.
    EXPECT_LT(AngleBetween(model.LocalRotation(), tilted * glm::angleAxis(glm::radians(90.0f), kUp)), 0.1f);
    Step(0.25f);
    EXPECT_LT(AngleBetween(model.LocalRotation(), tilted * glm::angleAxis(glm::radians(180.0f), kUp)), 0.1f);
    Step(0.6f);
    // A full turn ends where it began, so this would also hold for a node that never moved; the
    // two checks above prove the spin.
    EXPECT_LT(AngleBetween(model.LocalRotation(), tilted), 0.01f);
}

TEST_F(NodeTweenTest, LookAtTurnsOnlyTheHeadingTowardThePoint) {
    SceneNode& soldier = Node("Soldier", {1, 0, 1});
    soldier.SetRotation(QuaternionFromEuler({15, 0, 0}));  // pitched a little, facing +z
    // The point is 10 away along x and 7 up. Only the x and z offset sets the heading, here 90, so
    // halfway is 45 and the pitch of 15 stays.
    Tween::LookAt(soldier, {11, 7, 1}, 1).SetEase(Ease::Linear);  // to +x, and above
    Step(0.5f);
    EXPECT_NEAR(Heading(soldier), 45, 0.05f);
    Step(0.6f);
    EXPECT_VEC3_NEAR(soldier.EulerAngles(), glm::vec3(15, 90, 0), 1e-2f);
    EXPECT_VEC3_NEAR(soldier.Position(), glm::vec3(1, 0, 1), 0);

    // The heading is 90 from the first turn and the point lies straight along -z, at 180, so
    // halfway is 135.
    Tween::LookAt(soldier, {1, 0, -20}, 1).SetEase(Ease::Linear);  // behind-left: the short way
    Step(0.5f);
    EXPECT_NEAR(Heading(soldier), 135, 0.05f);
    Step(0.6f);
    EXPECT_NEAR(Heading(soldier), 180, 0.05f);
}

// Each turn goes the short way, a half turn by +180 degrees of heading, and ends exactly at the
// heading of the point, however small or large the turn.
TEST_F(NodeTweenTest, LookAtTurnsTheShortWayFromAnyHeading) {
    struct Case {
        float from;     // heading at the start, degrees
        float toward;   // heading of the point from the node
        float halfway;  // heading at half the duration (linear)
    };
    // From 170 to -170 is +20 across the seam, halfway 180. From 120 to -60 is exactly half a turn
    // and goes upward: 120 + 90 = 210, the same as -150.
    const Case cases[] = {
        {0, 90, 45},     {90, -90, 180},    {170, -170, 180},  {-170, 170, 180}, {10, 10.5f, 10.25f},
        {0, 179, 89.5f}, {0, -179, -89.5f}, {45, 180, 112.5f}, {-90, 0, -45},    {120, -60, -150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " toward " << c.toward);
        SceneNode& soldier = Node("Soldier", {2, 0, 3});
        // The heading is applied after the pitch and about the world's up axis, so the pitch is 10
        // whatever the heading.
        soldier.SetRotation(glm::angleAxis(glm::radians(c.from), kUp) * QuaternionFromEuler({10, 0, 0}));
        const float toward = glm::radians(c.toward);
        // Five units away on the ground and 2.5 up; heading 0 is along +z and 90 along +x.
        const glm::vec3 point = soldier.Position() + 5.0f * glm::vec3(std::sin(toward), 0.5f, std::cos(toward));
        Tween::LookAt(soldier, point, 1).SetEase(Ease::Linear);
        Step(0.5f);
        // Compared through DeltaAngle because 180 and -180 are one heading, which plain
        // subtraction would report as 360 apart.
        EXPECT_NEAR(Mathf::DeltaAngle(c.halfway, Heading(soldier)), 0, 0.05f);
        Step(0.6f);
        EXPECT_NEAR(Mathf::DeltaAngle(c.toward, Heading(soldier)), 0, 0.01f);
        EXPECT_NEAR(soldier.EulerAngles().x, 10, 0.01f) << "only the heading turns";
    }
}

TEST(CatmullRomPathTest, TheCurvePassesThroughEveryPointAndIsWalkedAtEvenSpeed) {
    // A short first segment and a long second one.
    const glm::vec3 points[] = {{0, 0, 0}, {1, 1, 0}, {10, 0, 0}};
    CatmullRomPath path;
    path.Build(points);
    // AtDistance takes a fraction of the whole length, from 0 to 1, while AtParameter counts in
    // segments, so its 1 is the middle point.
    EXPECT_EQ(path.AtDistance(0), points[0]);
    EXPECT_EQ(path.AtDistance(1), points[2]);
    EXPECT_EQ(path.AtParameter(1), points[1]);

    float closestToMiddle = 1e9f;
    const int steps = 400;
    std::vector<float> strides;
    glm::vec3 last = path.AtDistance(0);
    for (int i = 1; i <= steps; ++i) {
        const glm::vec3 here = path.AtDistance(float(i) / steps);
        closestToMiddle = std::min(closestToMiddle, glm::length(here - points[1]));
        strides.push_back(glm::length(here - last));
        last = here;
    }
    // Samples lie about one stride apart, so a curve through the middle point must have a sample
    // closer to it than that.
    EXPECT_LT(closestToMiddle, path.Length() / steps);
    // Within 20% of even; by curve parameter the short first segment would be crossed at a
    // fifth of the speed of the long one.
    const float even = path.Length() / steps;
    for (float stride : strides) EXPECT_NEAR(stride, even, even * 0.2f);
}

// Points from an interface's rectangles far beyond any screen: the curve's length overflows,
// and asking for a place on it must still give one of its ends, not a segment index from NaN.
TEST(CatmullRomPathTest, PointsTooFarApartForAFloatLengthStillGiveAPlace) {
    const glm::vec3 points[] = {{-1e38f, 0, 0}, {1e38f, 0, 0}, {-1e38f, 1e38f, 0}};
    CatmullRomPath path;
    path.Build(points);
    EXPECT_EQ(path.AtDistance(0), points[0]);
    EXPECT_EQ(path.AtDistance(1), points[2]);
    path.AtDistance(0.5f);  // no segment index from an infinite length (the sanitizer build checks)

    const glm::vec3 near[] = {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}};
    CatmullRomPath small;
    small.Build(near);
    EXPECT_EQ(small.AtParameter(std::numeric_limits<float>::quiet_NaN()), near[0]);
}

TEST(CatmullRomPathTest, TwoPointsMakeAStraightLine) {
    const glm::vec3 points[] = {{0, 0, 0}, {4, 0, 2}};
    CatmullRomPath path;
    path.Build(points);
    // A quarter of the way to (4, 0, 2); the whole length is sqrt(16 + 4).
    EXPECT_VEC3_NEAR(path.AtDistance(0.25f), glm::vec3(1, 0, 0.5f), 1e-5f);
    EXPECT_NEAR(path.Length(), std::sqrt(20.0f), 1e-4f);
}

TEST_F(NodeTweenTest, APathTweenStartsOnTheFirstPointAndEndsOnTheLast) {
    // Placed far from the path, so the first check fails if the tween were to start from the
    // node's own position.
    SceneNode& icon = Node("Icon", {50, 50, 50});
    const std::vector<glm::vec3> points = {{0, 0, 0}, {3, 4, 0}, {10, 0, 0}};
    float closest = 1e9f;
    bool arrived = false;
    Tween::Path(icon, points, 1).SetEase(Ease::InQuad).OnComplete([&] { arrived = true; });
    Frames(1);
    EXPECT_LT(glm::length(icon.Position() - points[0]), 0.01f);  // in-quad: barely moved yet
    // Only OnComplete ends this loop, so the final position is checked after completion was
    // reported.
    while (!arrived) {
        Frames(1);
        closest = std::min(closest, glm::length(icon.Position() - points[1]));
    }
    EXPECT_EQ(icon.Position(), points[2]);
    // With frames 0.27 apart, the nearest one is at most about 0.14 from the middle point.
    EXPECT_LT(closest, 0.2f);  // frames are about 0.27 apart at that speed
}

TEST_F(NodeTweenTest, APathCanFeedASetterInsteadOfANode) {
    SceneObject* owner = Make("Rect");
    glm::vec3 anchored(0);
    const glm::vec3 points[] = {{0, 0, 0}, {100, 0, 0}};
    // Each update goes to the lambda, which writes a local by reference, so that local has to
    // outlive the tween's last step.
    Tween::Path(owner, [&](const glm::vec3& p) { anchored = p; }, points, 1).SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_VEC3_NEAR(anchored, glm::vec3(50, 0, 0), 0.05f);
}

}  // namespace
