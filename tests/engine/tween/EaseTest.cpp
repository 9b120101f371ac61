// The easing curves: numbering as content writes it, the ends, and values in between computed
// here from the closed forms of the curves (a different arrangement of each formula).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/reflect/FieldCodec.h"
#include "engine/tween/Ease.h"

using namespace engine;

namespace {

// Compares Easing::Evaluate with a table that has one row per curve: its number, and the value
// expected at 0.3 and 0.8. The expected value comes from the row's formula in double precision or,
// where the formula is null, from two stored numbers; the ends 0 and 1 are checked for every row.
// Two further tests cover curves that leave the unit range and the order of the names that content
// uses. A new curve needs a row here, because the table size must equal kEaseCount.
constexpr double kPi = 3.14159265358979323846;

// Four parabolas that meet at height 1. As n is d squared, the first reaches (2.75 / 2.75)² = 1 at
// t = 1/d, and the second gives 0.5² + 0.75 = 1 at both its edges. At t = 0.5 the second applies:
// (1.375 - 1.5)² + 0.75 = 0.765625.
double OutBounce(double t) {
    const double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return n * (t - 1.5 / d) * (t - 1.5 / d) + 0.75;
    if (t < 2.5 / d) return n * (t - 2.25 / d) * (t - 2.25 / d) + 0.9375;
    return n * (t - 2.625 / d) * (t - 2.625 / d) + 0.984375;
}

struct Curve {
    Ease ease;
    int selector;
    std::function<double(double)> f;
    // Flash curves are checked against values worked out by hand instead.
    double at03 = NAN;
    // NAN makes a row with neither formula nor numbers fail, since no comparison with it holds.
    // For the flash rows, time times three picks the leg: InFlash at 0.8 has 0.64 * 3 = 1.92, on
    // the falling second leg, so 2 - 1.92 = 0.08.
    double at08 = NAN;
};

// c3 is c1 + 1 so that InBack ends at c3 - c1 = 1; changing c1 carries over to all the back
// curves.
const double c1 = 1.70158, c2 = c1 * 1.525, c3 = c1 + 1;
// Angles per unit of scaled time: 120 degrees for c4 and 80 for c5.
const double c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5;

const Curve kCurves[] = {
    {Ease::Unset, 0, [](double t) { return 1 - (1 - t) * (1 - t); }},
    {Ease::Linear, 1, [](double t) { return t; }},
    {Ease::InSine, 2, [](double t) { return 1 - std::cos(t * kPi / 2); }},
    {Ease::OutSine, 3, [](double t) { return std::sin(t * kPi / 2); }},
    {Ease::InOutSine, 4, [](double t) { return (1 - std::cos(kPi * t)) / 2; }},
    {Ease::InQuad, 5, [](double t) { return t * t; }},
    {Ease::OutQuad, 6, [](double t) { return 1 - (1 - t) * (1 - t); }},
    {Ease::InOutQuad, 7, [](double t) { return t < 0.5 ? 2 * t * t : 1 - std::pow(2 - 2 * t, 2) / 2; }},
    {Ease::InCubic, 8, [](double t) { return t * t * t; }},
    {Ease::OutCubic, 9, [](double t) { return 1 - std::pow(1 - t, 3); }},
    {Ease::InOutCubic, 10, [](double t) { return t < 0.5 ? 4 * t * t * t : 1 - 4 * std::pow(1 - t, 3); }},
    {Ease::InQuart, 11, [](double t) { return std::pow(t, 4); }},
    {Ease::OutQuart, 12, [](double t) { return 1 - std::pow(1 - t, 4); }},
    {Ease::InOutQuart, 13, [](double t) { return t < 0.5 ? 8 * std::pow(t, 4) : 1 - 8 * std::pow(1 - t, 4); }},
    {Ease::InQuint, 14, [](double t) { return std::pow(t, 5); }},
    {Ease::OutQuint, 15, [](double t) { return 1 - std::pow(1 - t, 5); }},
    {Ease::InOutQuint, 16, [](double t) { return t < 0.5 ? 16 * std::pow(t, 5) : 1 - 16 * std::pow(1 - t, 5); }},
    {Ease::InExpo, 17, [](double t) { return t == 0 ? 0 : std::pow(2, 10 * t - 10); }},
    {Ease::OutExpo, 18, [](double t) { return t == 1 ? 1 : 1 - std::pow(2, -10 * t); }},
    {Ease::InOutExpo, 19,
     [](double t) {
         if (t == 0 || t == 1) return t;
         // Both halves give 0.5 at t = 0.5, so the curve has no jump there.
         return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
     }},
    {Ease::InCirc, 20, [](double t) { return 1 - std::sqrt(1 - t * t); }},
    {Ease::OutCirc, 21, [](double t) { return std::sqrt(1 - (t - 1) * (t - 1)); }},
    {Ease::InOutCirc, 22,
     [](double t) {
         // At 0.3 the first half gives (1 - sqrt(1 - 0.36)) / 2 = 0.1.
         return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(2 - 2 * t, 2)) + 1) / 2;
     }},
    {Ease::InElastic, 23,
     [](double t) {
         if (t == 0 || t == 1) return t;
         return -std::pow(2, 10 * t - 10) * std::sin((10 * t - 10.75) * c4);
     }},
    {Ease::OutElastic, 24,
     [](double t) {
         if (t == 0 || t == 1) return t;
         // The 0.75 shift puts the sine at -90 degrees for t = 0, so the curve leaves from -1 + 1
         // = 0.
         return std::pow(2, -10 * t) * std::sin((10 * t - 0.75) * c4) + 1;
     }},
    {Ease::InOutElastic, 25,
     [](double t) {
         if (t == 0 || t == 1) return t;
         // Shared by both halves. At t = 0.5 the angle is -1.125 * 80 = -90 degrees and the wave
         // is -1, which makes either half 0.5.
         const double wave = std::sin((20 * t - 11.125) * c5);
         return t < 0.5 ? -(std::pow(2, 20 * t - 10) * wave) / 2 : std::pow(2, -20 * t + 10) * wave / 2 + 1;
     }},
    {Ease::InBack, 26, [](double t) { return c3 * t * t * t - c1 * t * t; }},
    {Ease::OutBack, 27, [](double t) { return 1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2); }},
    {Ease::InOutBack, 28,
     [](double t) {
         return t < 0.5 ? (std::pow(2 * t, 2) * ((c2 + 1) * 2 * t - c2)) / 2
                        : (std::pow(2 * t - 2, 2) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
     }},
    {Ease::InBounce, 29, [](double t) { return 1 - OutBounce(1 - t); }},
    {Ease::OutBounce, 30, [](double t) { return OutBounce(t); }},
    {Ease::InOutBounce, 31,
     [](double t) { return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2; }},
    // Triangle wave over three legs, on linear, quad-in, quad-out and quad-in-out time.
    {Ease::Flash, 32, nullptr, 0.9, 0.4},
    {Ease::InFlash, 33, nullptr, 0.27, 0.08},
    {Ease::OutFlash, 34, nullptr, 0.47, 0.88},
    {Ease::InOutFlash, 35, nullptr, 0.54, 0.76},
};

TEST(EaseTest, EverySelectorHasItsNumberEndsAtZeroAndOneAndFollowsItsFormula) {
    // Without this an Ease value that has no row would go unchecked.
    ASSERT_EQ(std::size(kCurves), size_t(kEaseCount));
    for (const Curve& curve : kCurves) {
        SCOPED_TRACE(curve.selector);
        EXPECT_EQ(int(curve.ease), curve.selector);
        EXPECT_NEAR(Easing::Evaluate(curve.ease, 0), 0.0, 1e-6);
        EXPECT_NEAR(Easing::Evaluate(curve.ease, 1), 1.0, 1e-6);
        const double at03 = curve.f ? curve.f(0.3) : curve.at03;
        const double at08 = curve.f ? curve.f(0.8) : curve.at08;
        // The tolerance is wider than at the ends because 0.3f is not exactly 0.3 and the steep
        // curves magnify the difference.
        EXPECT_NEAR(Easing::Evaluate(curve.ease, 0.3f), at03, 1e-5);
        EXPECT_NEAR(Easing::Evaluate(curve.ease, 0.8f), at08, 1e-5);
    }
}

TEST(EaseTest, OvershootingCurvesLeaveTheUnitRangeOnTheirSide) {
    // Clamping the result to the unit range would break these. OutBack is about 1.08 here, InBack
    // about -0.08, and OutElastic 0.5 * sin(30°) + 1 = 1.25.
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.3f), 0.0f);
    EXPECT_GT(Easing::Evaluate(Ease::OutElastic, 0.1f), 1.0f);
}

TEST(EaseTest, ContentNamesEverySelectorInNumericOrder) {
    const auto& values = EnumValues<Ease>();
    ASSERT_EQ(values.size(), size_t(kEaseCount));
    // Position and number must agree, so a missing or swapped entry shows up by name.
    for (size_t i = 0; i < values.size(); ++i) EXPECT_EQ(int(values[i].second), int(i)) << values[i].first;
    EXPECT_STREQ(EnumName(Ease::OutBack), "OutBack");
    EXPECT_STREQ(EnumName(Ease::InOutFlash), "InOutFlash");
}

}  // namespace
