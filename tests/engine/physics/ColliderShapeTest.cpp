// Exact shape tests: sphere overlaps and sphere sweeps against each collider shape as placed by
// its node (position, rotation, scale, centre), and shape-against-shape overlaps.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include <glm/gtc/quaternion.hpp>

#include "engine/reflect/Reflect.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using physicstest::PhysicsFixture;

namespace {

// A collider as a case places it: its node's placement and its shape fields.
struct Placed {
    // Build reads the placement fields for every kind, but radius, size, height and direction only
    // where the kind has them. Cases fill this with designated initialisers, so the fields must be
    // named in declaration order, and whatever a case leaves out keeps the default here: the
    // origin, no turn, unit scale.
    enum Kind { Sphere, Box, Capsule } kind = Sphere;
    glm::vec3 position{0};
    glm::vec3 euler{0};
    glm::vec3 scale{1};
    glm::vec3 center{0};
    float radius = 0.5f;
    glm::vec3 size{1};
    float height = 2;
    CapsuleDirection direction = CapsuleDirection::Y;
};

// Spans z 4 to 6, so a cast from the origin along +z meets its near side at z = 4.
const Placed kBall{.kind = Placed::Sphere, .position = {0, 0, 5}, .radius = 1};
// BoxCollider sizes are full edge lengths: size 2 about z = 5 spans z 4 to 6 and x -1 to 1.
const Placed kCube{.kind = Placed::Box, .position = {0, 0, 5}, .size = {2, 2, 2}};
// The same cube turned 45 degrees about y. Its upright edges now point along x and z and reach
// sqrt(2), about 1.414, from the centre, so the nearest one stands at z = 3.586.
const Placed kDiamond{.kind = Placed::Box, .position = {0, 0, 5}, .euler = {0, 45, 0}, .size = {2, 2, 2}};
const Placed kPillar{.kind = Placed::Capsule, .position = {0, 0, 5}, .radius = 0.5f, .height = 3};
const Placed kPost{.kind = Placed::Capsule, .radius = 0.5f, .height = 3};
// The same capsule laid along x: its core runs from x = -1 to 1 and its caps end at x = -1.5 and
// 1.5.
const Placed kRail{.kind = Placed::Capsule, .radius = 0.5f, .height = 3, .direction = CapsuleDirection::X};

class ColliderShapeTest : public PhysicsFixture {
protected:
    // Turns a case into a live collider on a new object. The collider joins the world before its
    // shape fields are set, so a query that follows also depends on those setters taking effect.
    // The caller has to deactivate the owner before it builds the next case.
    Collider* Build(const Placed& shape) {
        SceneObject* object = Place("Shape", shape.position);
        object->Node().SetEulerAngles(shape.euler);
        object->Node().SetLocalScale(shape.scale);
        Collider* collider = nullptr;
        // The setters used here belong to the concrete collider types, so each branch shapes its
        // own pointer and then hands it over as the common base. A new kind needs a branch, or the
        // pointer is still null at SetCenter below.
        switch (shape.kind) {
            case Placed::Sphere: {
                auto* sphere = object->AddComponent<SphereCollider>();
                sphere->SetRadius(shape.radius);
                collider = sphere;
                break;
            }
            case Placed::Box: {
                auto* box = object->AddComponent<BoxCollider>();
                box->SetSize(shape.size);
                collider = box;
                break;
            }
            case Placed::Capsule: {
                auto* capsule = object->AddComponent<CapsuleCollider>();
                capsule->SetRadius(shape.radius);
                capsule->SetHeight(shape.height);
                capsule->SetDirection(shape.direction);
                collider = capsule;
                break;
            }
        }
        // The centre is in the node's local space, so it is turned and scaled along with the node.
        // The flipped box case relies on that.
        collider->SetCenter(shape.center);
        return collider;
    }
};

// Compares by the length of the difference, so the errors of all three components share one
// tolerance of 1e-4. The actual vector is printed because a length alone would not show which way
// it is off.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
    EXPECT_NEAR(glm::length(actual - expected), 0, 1e-4f)
        << what << " (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

// Works out each answer by hand from the gap between the query sphere and the placed shape. Most
// pairs of cases sit closely on either side of the surface, so a wrong extent flips one of them.
// Exact touching counts as an overlap: 1 + 1.5 = 2.5 is the full distance in the first case.
TEST_F(ColliderShapeTest, SphereOverlapsFollowTheShapeAsPlaced) {
    struct Case {
        const char* name;
        Placed shape;
        glm::vec3 center;
        float radius;
        bool overlaps;
    };
    // A sphere stays a sphere under uneven scale and takes the largest factor: radius 1 * 3 = 3.
    // With a query radius of 1 the limit is 4, so 3.9 overlaps and 4.1 does not.
    const Placed stretchedBall{.kind = Placed::Sphere, .position = {0, 0, 5}, .scale = {1, 3, 1}, .radius = 1};
    // The default size 1 becomes half extents 1, 0.5, 0.5. At x = 1.05 the gap is 0.05, within
    // reach of 0.1; at y = 0.65 it is 0.15, out of reach.
    const Placed wideBox{.kind = Placed::Box, .position = {0, 0, 5}, .scale = {2, 1, 1}};
    // Half a turn about z carries the local centre (0, 1, 0) to (0, -1, 0) in the world.
    const Placed flippedOffsetBox{.kind = Placed::Box, .euler = {0, 0, 180}, .center = {0, 1, 0}};
    // The radius scales with the axes across the capsule, 0.5 * 2 = 1, and the height with its own
    // axis, 3 * 1 = 3. The ends therefore stay at y = 1.5 while the side moves out to x = 1.
    const Placed wideCapsule{.kind = Placed::Capsule, .scale = {2, 1, 1}, .radius = 0.5f, .height = 3};
    // The height is less than twice the radius, which leaves no length for the core segment. The
    // shape is then a sphere of radius 1, so a query of radius 0.1 reaches it from y = 1.05 but
    // not from 1.2.
    const Placed shortCapsule{.kind = Placed::Capsule, .radius = 1, .height = 1};
    // The two cube and diamond pairs show that the turn is honoured in both directions. At x = 1.2
    // the cube ends 0.2 short, while the diamond's edge reaches 1.414. At (0.9, 5.9) the point is
    // inside the cube, but its distance from the diamond's face is 1.8 / sqrt(2) - 1 = 0.273, more
    // than the 0.1 radius.
    const Case cases[] = {
        {"sphere touching", kBall, {0, 0, 7.5f}, 1.5f, true},
        {"sphere just apart", kBall, {0, 0, 7.5f}, 1.4f, false},
        {"sphere radius takes the largest scale", stretchedBall, {0, 3.9f, 5}, 1, true},
        {"sphere beyond its scaled radius", stretchedBall, {0, 4.1f, 5}, 1, false},
        {"box face out of reach", kCube, {1.2f, 0, 5}, 0.1f, false},
        {"turned box reaches with its corner", kDiamond, {1.2f, 0, 5}, 0.1f, true},
        {"inside the box near a corner", kCube, {0.9f, 0, 5.9f}, 0.1f, true},
        {"turned box's face is nearer there", kDiamond, {0.9f, 0, 5.9f}, 0.1f, false},
        {"box scaled along x", wideBox, {1.05f, 0, 5}, 0.1f, true},
        {"box not scaled along y", wideBox, {0, 0.65f, 5}, 0.1f, false},
        {"box centre turns with the node", flippedOffsetBox, {0, -1, 0}, 0.01f, true},
        {"box centre left its local place", flippedOffsetBox, {0, 1, 0}, 0.01f, false},
        {"capsule end cap", kPost, {0, 1.9f, 0}, 0.45f, true},
        {"capsule beyond its cap", kPost, {0, 2, 0}, 0.45f, false},
        {"capsule side", kPost, {0.9f, 0, 0}, 0.45f, true},
        {"capsule beyond its side", kPost, {1, 0, 0}, 0.45f, false},
        {"capsule along x has no top", kRail, {0, 1.9f, 0}, 0.45f, false},
        {"capsule along x has an end there", kRail, {1.9f, 0, 0}, 0.45f, true},
        {"capsule radius takes the other axes' scale", wideCapsule, {1.9f, 0, 0}, 0.95f, true},
        {"capsule height keeps its own axis' scale", wideCapsule, {0, 1.6f, 0}, 0.05f, false},
        {"scaled capsule end", wideCapsule, {0, 1.5f, 0}, 0.05f, true},
        {"capsule shorter than its width is a sphere", shortCapsule, {0, 1.05f, 0}, 0.1f, true},
        {"beyond that sphere", shortCapsule, {0, 1.2f, 0}, 0.1f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Collider* collider = Build(c.shape);
        EXPECT_EQ(Physics::CheckSphere(c.center, c.radius), c.overlaps);
        // Asks the same question through the listing query. A count of exactly one also shows that
        // no shape from an earlier case is still taking part.
        EXPECT_EQ(Overlapping(c.center, c.radius).size(), c.overlaps ? 1u : 0u);
        // All cases share one world and many stand in the same place, so a shape left active would
        // answer for the next one.
        collider->Owner().SetActive(false);
    }
}

// Checks the whole hit record. The distance is how far the sphere's centre travels before contact,
// the point lies on the collider's surface, and the normal points from there towards the sphere's
// centre.
TEST_F(ColliderShapeTest, SphereCastsFindTheExactFirstContact) {
    struct Case {
        const char* name;
        Placed shape;
        glm::vec3 origin;
        glm::vec3 direction;
        float radius;
        float maxDistance;
        bool hits;
        // The expected distance, normal and point are compared only for hits, so the cases that
        // miss leave them out.
        float distance = 0;
        glm::vec3 normal{0};
        glm::vec3 point{0};
    };
    // Radius 1 * 3 = 3 puts the near side at z = 2. The case casts with radius 0, which makes the
    // sweep a plain ray.
    const Placed scaledBall{.kind = Placed::Sphere, .position = {0, 0, 5}, .scale = {1, 1, 3}, .radius = 1};
    const glm::vec3 forward{0, 0, 1};
    // Off-centre hits come from a right triangle. For the ball the radii add to 1.5 and the offset
    // is 0.5, so contact is sqrt(2.25 - 0.25) = sqrt(2) before its centre. For the box edge the
    // sideways gap is 0.3 with radius 0.5, so the sphere stops 0.4 before z = 4, at 3.6; a box
    // merely widened by the radius would give 3.5. A sphere that starts in contact reports
    // distance 0 and the normal of the nearest surface, even with a zero direction.
    const Case cases[] = {
        {"sphere head-on", kBall, {0, 0, 0}, forward, 0.5f, 10, true, 3.5f, {0, 0, -1}, {0, 0, 4}},
        {"sphere off-centre", kBall, {0.5f, 0, 0}, forward, 0.5f, 10, true, 5 - std::sqrt(2.0f),
         {1 / 3.0f, 0, -0.942809f}, {1 / 3.0f, 0, 4.057191f}},
        {"sphere out of reach", kBall, {0, 0, 0}, forward, 0.5f, 3, false},
        {"direction of any length", kBall, {0, 0, 0}, {0, 0, 10}, 0.5f, 10, true, 3.5f, {0, 0, -1}, {0, 0, 4}},
        {"scaled sphere", scaledBall, {0, 0, 0}, forward, 0, 10, true, 2, {0, 0, -1}, {0, 0, 2}},
        {"box face", kCube, {0, 0, 0}, forward, 0.5f, 10, true, 3.5f, {0, 0, -1}, {0, 0, 4}},
        {"box edge, no margin", kCube, {1.3f, 0, 0}, forward, 0.5f, 10, true, 3.6f, {0.6f, 0, -0.8f}, {1, 0, 4}},
        {"box corner", kCube, {1.2f, 1.2f, 0}, forward, 0.5f, 10, true, 4 - std::sqrt(0.17f),
         {0.4f, 0.4f, -0.824621f}, {1, 1, 4}},
        {"box passed by", kCube, {1.6f, 0, 0}, forward, 0.5f, 10, false},
        {"turned box", kDiamond, {0, 0, 0}, forward, 0.5f, 10, true, 4.5f - std::sqrt(2.0f), {0, 0, -1},
         {0, 0, 5 - std::sqrt(2.0f)}},
        {"capsule side", kPillar, {0, 0, 0}, forward, 0.5f, 10, true, 4, {0, 0, -1}, {0, 0, 4.5f}},
        {"capsule end", kPost, {0, 5, 0}, {0, -1, 0}, 0.5f, 10, true, 3, {0, 1, 0}, {0, 1.5f, 0}},
        {"capsule end, glancing", kRail, {5, 0.5f, 0}, {-1, 0, 0}, 0.25f, 10, true, 4 - std::sqrt(0.3125f),
         {0.745356f, 2 / 3.0f, 0}, {1.372678f, 1 / 3.0f, 0}},
        {"starting in a sphere", kBall, {0, 0, 3.8f}, forward, 0.5f, 10, true, 0, {0, 0, -1}, {0, 0, 4}},
        {"starting inside a box", kCube, {0.8f, 0, 5}, forward, 0.1f, 10, true, 0, {1, 0, 0}, {1, 0, 5}},
        {"no direction, overlapping", kCube, {0, 0, 3.95f}, {0, 0, 0}, 0.1f, 10, true, 0, {0, 0, -1}, {0, 0, 4}},
        {"no direction, apart", kCube, {0, 0, 0}, {0, 0, 0}, 0.5f, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Collider* collider = Build(c.shape);
        RaycastHit hit;
        // An assertion that ends the test, since the hit record has no meaning to compare when the
        // outcome itself is wrong.
        ASSERT_EQ(Physics::SphereCast(c.origin, c.radius, c.direction, c.maxDistance, hit), c.hits);
        if (c.hits) {
            EXPECT_EQ(hit.collider, collider);
            EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
            ExpectNear(hit.normal, c.normal, "normal");
            ExpectNear(hit.point, c.point, "point");
        }
        collider->Owner().SetActive(false);
    }
}

// Builds world shapes directly for the shape-against-shape cases.
glm::mat3 Axes(const glm::vec3& euler) { return glm::mat3_cast(QuaternionFromEuler(euler)); }

// Exercises Overlaps on shapes built straight in world space, without nodes or a physics world.
// Each apart case has a near twin that overlaps, with the boundary between them: for the slanted
// capsule the corner (1, 1) lies (4.5 - 2) / sqrt(2) = 1.768 from the core, so radius 1.76 misses
// and 1.77 touches.
TEST(ColliderShapePairs, OverlapExactlyForEveryPairOfKinds) {
    // The last argument holds half extents, unlike the full sizes of BoxCollider, so this cube
    // spans -1 to 1.
    const ColliderShape cube = ColliderShape::Box({0, 0, 0}, glm::mat3(1), {1, 1, 1});
    // a rod turned about its own axis, so that only an edge-against-edge axis can part it from
    // the cube's edge along z
    const float a = std::sqrt(0.5f);
    // The matrix is given by columns, the rod's own axes, which must be unit length and at right
    // angles. The long one runs along (1, -1, 0). Crossed with the cube's z edge it gives the
    // parting axis (1, 1, 0) / sqrt(2), on which the cube reaches 1.414 and the rod 0.141 to each
    // side. Centred at 1.15 the rod begins at 1.626 - 0.141 = 1.485 and is parted; at 1.05 it
    // begins at 1.344 and overlaps.
    const glm::mat3 rodAxes(glm::vec3(a, -a, 0), glm::vec3(0.5f, 0.5f, a), glm::vec3(-0.5f, -0.5f, a));
    struct Case {
        const char* name;
        ColliderShape first;
        ColliderShape second;
        bool overlaps;
    };
    // In the turned box pair the second box shows a face to the cube's corner. Along the diagonal
    // the two reach 1.414 + 1 = 2.414: a centre at 2.3 lies 3.253 away and is apart, one at 1.6
    // lies 2.263 away and overlaps. At 2.3 the axis-aligned bounds still meet, since the turned
    // box's begin at 2.3 - 1.414 = 0.886.
    const Case cases[] = {
        {"spheres touching", ColliderShape::Sphere({0, 0, 0}, 1), ColliderShape::Sphere({2, 0, 0}, 1), true},
        {"spheres apart", ColliderShape::Sphere({0, 0, 0}, 1), ColliderShape::Sphere({2.01f, 0, 0}, 1), false},
        {"sphere short of a box edge", cube, ColliderShape::Sphere({1.5f, 1.5f, 0}, 0.7f), false},
        {"sphere on a box edge", cube, ColliderShape::Sphere({1.5f, 1.5f, 0}, 0.71f), true},
        {"capsules crossing", ColliderShape::Capsule({-1, 0, 0}, {1, 0, 0}, 0.5f),
         ColliderShape::Capsule({0, 0.9f, -1}, {0, 0.9f, 1}, 0.5f), true},
        {"capsules crossing apart", ColliderShape::Capsule({-1, 0, 0}, {1, 0, 0}, 0.5f),
         ColliderShape::Capsule({0, 1.1f, -1}, {0, 1.1f, 1}, 0.5f), false},
        {"parallel capsules", ColliderShape::Capsule({-1, 0, 0}, {1, 0, 0}, 0.5f),
         ColliderShape::Capsule({0, 0.99f, 0}, {3, 0.99f, 0}, 0.5f), true},
        {"parallel capsules apart", ColliderShape::Capsule({-1, 0, 0}, {1, 0, 0}, 0.5f),
         ColliderShape::Capsule({0, 1.01f, 0}, {3, 1.01f, 0}, 0.5f), false},
        {"capsule beside a box", cube, ColliderShape::Capsule({2, 2, 0}, {2, -2, 0}, 0.9f), false},
        {"capsule touching a box", cube, ColliderShape::Capsule({2, 2, 0}, {2, -2, 0}, 1), true},
        {"slanted capsule short of a corner", cube, ColliderShape::Capsule({1.5f, 3, 0}, {3, 1.5f, 0}, 1.76f),
         false},
        {"slanted capsule over a corner", cube, ColliderShape::Capsule({1.5f, 3, 0}, {3, 1.5f, 0}, 1.77f), true},
        {"turned box apart though the bounds meet", cube,
         ColliderShape::Box({2.3f, 2.3f, 0}, Axes({0, 0, 45}), {1, 1, 1}), false},
        {"turned box into a corner", cube, ColliderShape::Box({1.6f, 1.6f, 0}, Axes({0, 0, 45}), {1, 1, 1}), true},
        {"rod parted by an edge axis", cube, ColliderShape::Box({1.15f, 1.15f, 0}, rodAxes, {3, 0.1f, 0.1f}),
         false},
        {"rod over the edge", cube, ColliderShape::Box({1.05f, 1.05f, 0}, rodAxes, {3, 0.1f, 0.1f}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.first.Overlaps(c.second), c.overlaps);
        // The answer may not depend on which shape is asked, so every pair is tried both ways
        // round.
        EXPECT_EQ(c.second.Overlaps(c.first), c.overlaps);
        // Bounds are checked for overlapping pairs alone. Shapes that overlap must have bounds
        // that overlap, but bounds may well meet while the shapes stay apart.
        if (!c.overlaps) continue;
        EXPECT_TRUE(c.first.Bounds().Overlaps(c.second.Bounds())) << "bounds must cover the shape";
    }
}

// Independent references on random shapes: a box-box test through edges and corners, the
// distance from a segment to a box by dense sampling, and sweeps by marching along the path.
class RandomShapes {
public:
    // A fixed seed repeats the same shapes on every run of a build, so the index in a failure
    // message leads back to the same pair. Another standard library may draw different ones.
    explicit RandomShapes(uint32_t seed) : _rng(seed) {}
    float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(_rng); }
    glm::vec3 Point(float spread) {
        return {Uniform(-spread, spread), Uniform(-spread, spread), Uniform(-spread, spread)};
    }
    glm::mat3 Rotation() { return Axes({Uniform(0, 360), Uniform(0, 360), Uniform(0, 360)}); }
    ColliderShape Box(float spread) {
        return ColliderShape::Box(Point(spread), Rotation(), {Uniform(0.1f, 2), Uniform(0.1f, 2), Uniform(0.1f, 2)});
    }
    // A capsule by its two core ends. About three in ten have both ends in one place, which makes
    // them spheres and covers the core of zero length.
    ColliderShape Round(float spread) {
        const glm::vec3 a = Point(spread);
        const glm::vec3 b = Uniform(0, 1) < 0.3f ? a : a + Point(1.5f);
        return ColliderShape::Capsule(a, b, Uniform(0.05f, 1.5f));
    }
    ColliderShape Any(float spread) { return Uniform(0, 1) < 0.5f ? Box(spread) : Round(spread); }

private:
    std::mt19937 _rng;
};

std::vector<glm::vec3> Corners(const ColliderShape& box) {
    std::vector<glm::vec3> corners;
    for (int i = 0; i < 8; ++i) {
        // The three bits of the index choose the sides along x, y and z: corner 5, binary 101, is
        // (+, -, +). Two corners whose indices differ in one bit therefore share an edge, which
        // the edge test below builds on.
        const glm::vec3 sign{i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f};
        // The columns of the axes carry a local offset into the world.
        corners.push_back(box.center + box.axes * (sign * box.halfExtents));
    }
    return corners;
}

// Convex solids meet when an edge of one meets the other, or one holds the other.
bool BoxesMeetThroughEdges(const ColliderShape& a, const ColliderShape& b) {
    // Both roles are needed: a long thin box can pierce a face of the other while none of the
    // other's edges touch it.
    for (const auto* pair : {&a, &b}) {
        const ColliderShape& from = *pair;
        const ColliderShape& into = pair == &a ? b : a;
        const std::vector<glm::vec3> corners = Corners(from);
        // If one box holds the other entirely, every corner is inside, so trying a single corner
        // settles that case.
        if (into.OverlapsSphere(corners[0], 0)) return true;
        // Walks the 12 edges once each by stepping only from a clear bit to a set one; corner 0
        // leads to 1, 2 and 4. An edge is a capsule of radius 0, so this reference runs on the
        // capsule-against-box test and not on the box-against-box test it is meant to judge.
        for (int i = 0; i < 8; ++i)
            for (int bit : {1, 2, 4})
                if (!(i & bit) &&
                    into.Overlaps(ColliderShape::Capsule(corners[size_t(i)], corners[size_t(i | bit)], 0)))
                    return true;
    }
    return false;
}

// Scales a copy about its centre. The ends of a capsule's core are left as they are, but the
// callers here pass boxes.
ColliderShape Grown(const ColliderShape& shape, float factor) {
    ColliderShape grown = shape;
    grown.halfExtents *= factor;
    grown.radius *= factor;
    return grown;
}

// Compares the box pair test with the edge reference over 3000 random pairs. A pair counts only if
// shrinking and growing both boxes by 0.1 percent gives the same verdict, because at near contact
// rounding alone could make the two methods differ.
TEST(ColliderShapeReferences, BoxPairsAgreeWithAnEdgeAndCornerTest) {
    RandomShapes random(7);
    int overlapping = 0;
    for (int i = 0; i < 3000; ++i) {
        const ColliderShape a = random.Box(2.5f);
        const ColliderShape b = random.Box(2.5f);
        // leave out pairs that are within rounding of touching
        const bool clear = BoxesMeetThroughEdges(Grown(a, 0.999f), Grown(b, 0.999f)) ==
                           BoxesMeetThroughEdges(Grown(a, 1.001f), Grown(b, 1.001f));
        if (!clear) continue;
        const bool expected = BoxesMeetThroughEdges(a, b);
        // The bool adds 0 or 1.
        overlapping += expected;
        ASSERT_EQ(a.Overlaps(b), expected) << "pair " << i;
    }
    // Guards the sample itself: if nearly every pair were apart or skipped, agreement would prove
    // little.
    EXPECT_GT(overlapping, 300) << "the sample should hold both outcomes";
}

TEST(ColliderShapeReferences, RoundShapesAgainstBoxesAgreeWithSampling) {
    RandomShapes random(11);
    for (int i = 0; i < 1500; ++i) {
        const ColliderShape box = random.Box(2);
        const ColliderShape round = random.Round(3);
        float nearest = INFINITY;
        // Takes 401 points, so that both ends of the core are among them. When the ends coincide,
        // all samples are the sphere's centre.
        for (int s = 0; s <= 400; ++s) {
            const glm::vec3 p = round.a + (round.b - round.a) * (float(s) / 400);
            // The axes are orthonormal, so the transpose is the inverse and brings the point into
            // the box's own frame.
            const glm::vec3 local = glm::transpose(box.axes) * (p - box.center);
            // Clamping gives the nearest point of the box, or the point itself when it is inside,
            // which makes the distance 0. With half extents 1, the local point (1.5, 1.5, 0)
            // clamps to (1, 1, 0), at distance 0.707.
            nearest = std::min(nearest, glm::length(local - glm::clamp(local, -box.halfExtents, box.halfExtents)));
        }
        // sampling overestimates the distance by at most half a sample step
        const float slack = glm::length(round.b - round.a) / 800 + 1e-4f;
        // Inside the slack the sampled distance cannot tell touching from missing, so the pair is
        // left out.
        if (std::abs(nearest - round.radius) <= slack) continue;
        ASSERT_EQ(box.Overlaps(round), nearest < round.radius) << "pair " << i;
    }
}

// Checks each sweep against static overlaps of the same sphere placed along its path: no contact
// before the reported distance, contact at it, and none at all for a miss.
TEST(ColliderShapeReferences, SweepsAgreeWithOverlapsAlongThePath) {
    RandomShapes random(5);
    int hits = 0;
    for (int i = 0; i < 600; ++i) {
        SCOPED_TRACE(i);
        const ColliderShape shape = random.Any(1.5f);
        const glm::vec3 origin = random.Point(6);
        // Aims near the shape and not in a random direction, so that many sweeps hit. The random
        // maximum distance still makes others stop short.
        const glm::vec3 aim = random.Point(1.5f) - origin;
        // Unit length makes the sweep's distance and the marching steps below the same measure.
        const glm::vec3 direction = glm::normalize(aim);
        const float radius = random.Uniform(0, 0.8f);
        const float maxDistance = random.Uniform(0, 12);
        SweepHit hit;
        const bool swept = shape.SweepSphere(origin, radius, direction, maxDistance, hit);
        const float step = 0.01f;
        if (swept) {
            ++hits;
            const glm::vec3 at = origin + direction * hit.distance;
            EXPECT_TRUE(shape.OverlapsSphere(at, radius * 1.0001f + 1e-4f)) << "touching at the reported distance";
            // Stops 0.001 before the reported contact, so that rounding does not count the contact
            // itself as an earlier one. A hit at distance 0 marches nowhere.
            for (float t = 0; t < hit.distance - 1e-3f; t += step)
                ASSERT_FALSE(shape.OverlapsSphere(origin + direction * t, radius)) << "an earlier contact at " << t;
            EXPECT_NEAR(glm::length(hit.normal), 1, 1e-4f);
            EXPECT_TRUE(shape.OverlapsSphere(hit.point, 1e-3f)) << "the point lies on the shape";
            // A sweep that begins in contact may start deep inside the shape, where the surface is
            // not one radius from the centre. These relations hold only when the sphere travelled
            // to the contact.
            if (hit.distance > 0) {
                EXPECT_NEAR(glm::length(at - hit.point), radius, 1e-3f);
                EXPECT_NEAR(glm::length(hit.point + hit.normal * radius - at), 0, 1e-3f);
            }
        } else {
            // The slightly smaller radius keeps a path that merely grazes the shape from being
            // counted as a missed hit.
            for (float t = 0; t <= maxDistance; t += step)
                ASSERT_FALSE(shape.OverlapsSphere(origin + direction * t, radius * 0.999f)) << "missed at " << t;
        }
    }
    // Most of the checks run on hits, so a sample with few of them would test little.
    EXPECT_GT(hits, 100);
}

}  // namespace
