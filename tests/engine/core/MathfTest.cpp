/*
 * Pins down the edge cases of the Mathf helpers, mostly through tables of inputs and expected
 * results. Results that must be exact, such as rounded values and clamped ends, are compared with
 * EXPECT_EQ, while results of inexact arithmetic use EXPECT_FLOAT_EQ. The tests share no state,
 * and the one that changes the rounding mode puts it back.
 */
#include "engine/core/Mathf.h"

#include <cfenv>
#include <climits>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(MathfTest, RoundSendsHalvesToEvenNeighbour) {
    struct Case {
        float in;
        float out;
    };
    // 0.49999997 is the float just below 0.5. Adding 0.5 and taking the floor would give 1 for it,
    // because the sum itself rounds up to 1.
    const Case cases[] = {
        {0.5f, 0.0f},   {1.5f, 2.0f},     {2.5f, 2.0f},     {3.5f, 4.0f},      {-0.5f, -0.0f},
        {-1.5f, -2.0f}, {-2.5f, -2.0f},   {-3.5f, -4.0f},   {2.4f, 2.0f},      {2.6f, 3.0f},
        {-2.6f, -3.0f}, {-2.4f, -2.0f},   {0.49999997f, 0}, {0.50000006f, 1},  {7.0f, 7.0f},
        {8388607.5f, 8388608.0f},  // 2^23 - 0.5: the last float with a fraction, odd below
        {8388609.0f, 8388609.0f},  {1e20f, 1e20f},  {-1e20f, -1e20f},
    };
    for (const Case& c : cases) {
        float r = Mathf::Round(c.in);
        EXPECT_EQ(r, c.out) << c.in;
        // 0 and -0 compare equal, so the sign is checked on its own: -0.5 must round to -0.
        EXPECT_EQ(std::signbit(r), std::signbit(c.out)) << c.in;
    }
    // NaN is not equal to itself, so it can't be a row of the table.
    EXPECT_TRUE(std::isnan(Mathf::Round(std::numeric_limits<float>::quiet_NaN())));
    EXPECT_EQ(Mathf::Round(Mathf::Infinity), Mathf::Infinity);
}

TEST(MathfTest, IntConversionsRoundFloorCeilAndSaturate) {
    struct Case {
        float in;
        int round, floor, ceil;
    };
    // -2.5 tells the three apart from truncation: even neighbour -2, floor -3, ceiling -2. 3e9
    // doesn't fit an int, where a plain cast is undefined, so the result stops at INT_MAX; NaN
    // gives 0.
    const Case cases[] = {
        {2.5f, 2, 2, 3},
        {3.5f, 4, 3, 4},
        {-2.5f, -2, -3, -2},
        {-2.7f, -3, -3, -2},
        {2.2f, 2, 2, 3},
        {5.0f, 5, 5, 5},
        {-0.0f, 0, 0, 0},
        {16777216.0f, 16777216, 16777216, 16777216},
        {3e9f, INT_MAX, INT_MAX, INT_MAX},
        {-3e9f, INT_MIN, INT_MIN, INT_MIN},
        {std::numeric_limits<float>::quiet_NaN(), 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.round) << c.in;
        EXPECT_EQ(Mathf::FloorToInt(c.in), c.floor) << c.in;
        EXPECT_EQ(Mathf::CeilToInt(c.in), c.ceil) << c.in;
    }
}

TEST(MathfTest, RoundingIgnoresTheFloatingPointRoundingMode) {
    // volatile keeps the compiler from folding the calls under the default mode.
    volatile float values[] = {2.5f, 3.5f, -2.5f, 2.6f, -2.6f};
    const int expected[] = {2, 4, -2, 3, -3};
    const int modes[] = {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO};
    const int saved = std::fegetround();
    for (int mode : modes) {
        std::fesetround(mode);
        int got[5];
        for (int i = 0; i < 5; ++i) got[i] = Mathf::RoundToInt(values[i]);
        // Restored before the checks, so the test library never runs under the changed mode and a
        // failure can't leave it set.
        std::fesetround(saved);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(got[i], expected[i]) << "mode " << mode << " value " << values[i];
    }
}

TEST(MathfTest, ClampLerpAndInverseLerp) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::Clamp(-1.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp(7, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Clamp01(-0.5f), 0.0f);

    EXPECT_FLOAT_EQ(Mathf::Lerp(10, 20, 0.25f), 12.5f);
    // A factor of 2 is clamped to 1 and gives 20; the unclamped form below goes on to 10 + 10 * 2
    // = 30.
    EXPECT_EQ(Mathf::Lerp(10, 20, 2.0f), 20.0f);
    EXPECT_EQ(Mathf::Lerp(10, 20, -1.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(10, 20, 2.0f), 30.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(10, 20, -1.0f), 0.0f);

    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 12.5f), 0.25f);
    // A reversed range works as well: (12.5 - 20) / (10 - 20) = 0.75.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(20, 10, 12.5f), 0.75f);
    EXPECT_EQ(Mathf::InverseLerp(10, 20, 30.0f), 1.0f);
    EXPECT_EQ(Mathf::InverseLerp(10, 20, 0.0f), 0.0f);
    // An empty range gives 0 instead of dividing zero by zero.
    EXPECT_EQ(Mathf::InverseLerp(5, 5, 5.0f), 0.0f);
}

TEST(MathfTest, MoveTowardsStepsWithoutOvershooting) {
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(10, 0, 3), 7.0f);
    EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
    EXPECT_EQ(Mathf::MoveTowards(4, 4, 3), 4.0f);

    glm::vec3 from(0, 0, 0), to(3, 4, 0);
    // The distance is 5, so a step of 2.5 goes half way, to (1.5, 2, 0).
    glm::vec3 step = Mathf::MoveTowards(from, to, 2.5f);
    EXPECT_FLOAT_EQ(step.x, 1.5f);
    EXPECT_FLOAT_EQ(step.y, 2.0f);
    EXPECT_EQ(Mathf::MoveTowards(from, to, 6.0f), to);
    // No distance is left here, so there is no direction to divide out.
    EXPECT_EQ(Mathf::MoveTowards(to, to, 1.0f), to);

    EXPECT_FLOAT_EQ(Mathf::Distance(from, to), 5.0f);
    EXPECT_FLOAT_EQ(Mathf::Distance(glm::vec2(1, 1), glm::vec2(4, 5)), 5.0f);
    glm::vec3 clamped = Mathf::ClampMagnitude(to, 1.0f);
    EXPECT_FLOAT_EQ(clamped.x, 0.6f);
    EXPECT_FLOAT_EQ(clamped.y, 0.8f);
    EXPECT_EQ(Mathf::ClampMagnitude(to, 10.0f), to);
}

TEST(MathfTest, ApproximatelyUsesRelativeAndAbsoluteTolerance) {
    struct Case {
        float a, b;
        bool equal;
    };
    // The tolerance grows with the values: at 1e6 a difference of 0.5 passes and 2 fails. Near
    // zero a relative limit would shrink to nothing, so an absolute one takes over, passing 5e-7
    // and failing 2e-6.
    const Case cases[] = {
        {1.0f, 1.0f + 1e-7f, true}, {1.0f, 1.00001f, false}, {0.0f, 5e-7f, true},
        {0.0f, 2e-6f, false},       {1e6f, 1e6f + 0.5f, true}, {1e6f, 1e6f + 2.0f, false},
        {-3.0f, 3.0f, false},       {0.1f + 0.2f, 0.3f, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.equal) << c.a << " vs " << c.b;
        EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.equal) << c.b << " vs " << c.a;
    }
}

TEST(MathfTest, SignRepeatPingPongAndDeltaAngle) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.001f), -1.0f);
    EXPECT_EQ(Mathf::Sign(4.0f), 1.0f);

    struct Case {
        float t, length, repeat, pingPong;
    };
    // Repeat wraps and never goes negative: -0.5 with length 2 gives 1.5. PingPong folds back, so
    // 2.5 gives 1.5 and 4.5 is on the way up again at 0.5. At t equal to the length they differ: 0
    // against 2.
    const Case cases[] = {
        {0.5f, 2.0f, 0.5f, 0.5f}, {2.5f, 2.0f, 0.5f, 1.5f}, {3.5f, 2.0f, 1.5f, 0.5f},
        {4.5f, 2.0f, 0.5f, 0.5f}, {-0.5f, 2.0f, 1.5f, 0.5f}, {2.0f, 2.0f, 0.0f, 2.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.repeat) << c.t;
        EXPECT_FLOAT_EQ(Mathf::PingPong(c.t, c.length), c.pingPong) << c.t;
    }

    struct Angle {
        float current, target, delta;
    };
    // The result is the shortest signed turn: 350 to 10 is -340, which becomes 20. Exactly half a
    // turn stays +180, while 190 becomes -170.
    const Angle angles[] = {{10, 30, 20}, {30, 10, -20}, {350, 10, 20}, {10, 350, -20},
                            {0, 180, 180}, {0, 190, -170}, {-720, 45, 45}};
    for (const Angle& a : angles) EXPECT_FLOAT_EQ(Mathf::DeltaAngle(a.current, a.target), a.delta) << a.current << "->" << a.target;

    EXPECT_FLOAT_EQ(90.0f * Mathf::Deg2Rad, Mathf::PI / 2);
    EXPECT_FLOAT_EQ(Mathf::PI * Mathf::Rad2Deg, 180.0f);
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    // Holds only for the smallest subnormal float, half of which rounds to zero; half of the
    // smallest normal one would still be above it.
    EXPECT_EQ(Mathf::Epsilon / 2, 0.0f);
}

}  // namespace
}  // namespace engine
