#include "engine/core/RandomSource.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

// Pearson's statistic of observed counts against equal expected counts.
double ChiSquare(const std::vector<int>& counts) {
    double total = 0;
    for (int c : counts) total += c;
    double expected = total / static_cast<double>(counts.size());
    double chi = 0;
    for (int c : counts) chi += (c - expected) * (c - expected) / expected;
    return chi;
}

// With a fixed seed each statistic is one fixed number, so these never flake; the bound is far
// beyond what a uniform generator gives (for 9 degrees of freedom, p < 1e-5 above 40) and far
// below what a biased or clumped one gives.
constexpr double kChiBound9 = 40.0;

TEST(RandomSourceTest, SameSeedGivesSameSequenceAndInitStateRestartsIt) {
    RandomSource a(1234), b(1234), other(1235);
    std::vector<float> first;
    bool differs = false;
    for (int i = 0; i < 500; ++i) {
        int ia = a.Range(0, 1000);
        float fa = a.Range(-5.0f, 5.0f);
        glm::vec2 pa = a.InsideUnitCircle();
        EXPECT_EQ(ia, b.Range(0, 1000));
        EXPECT_EQ(fa, b.Range(-5.0f, 5.0f));
        EXPECT_EQ(pa, b.InsideUnitCircle());
        differs = differs || other.Range(0, 1000) != ia;
        first.push_back(fa);
    }
    EXPECT_TRUE(differs);

    a.InitState(1234);
    for (int i = 0; i < 500; ++i) {
        a.Range(0, 1000);
        ASSERT_EQ(first[i], a.Range(-5.0f, 5.0f)) << "draw " << i;
        a.InsideUnitCircle();
    }
}

TEST(RandomSourceTest, SequenceForASeedNeverChanges) {
    // Runs replayed with --seed rely on this: changing the generator or the range mapping
    // changes every seeded run.
    RandomSource r(42);
    std::vector<int> drawn;
    for (int i = 0; i < 8; ++i) drawn.push_back(r.Range(0, 1000));
    EXPECT_EQ(drawn, (std::vector<int>{413, 969, 3, 539, 650, 594, 684, 522}));
}

TEST(RandomSourceTest, IntRangeExcludesUpperBoundAndReachesEveryValue) {
    struct Case {
        int min, max;
    };
    const Case cases[] = {{0, 10}, {-5, 5}, {3, 4}, {-100, -97}, {INT_MAX - 3, INT_MAX}};
    RandomSource r(7);
    for (const Case& c : cases) {
        std::vector<int> seen(static_cast<size_t>(int64_t{c.max} - c.min), 0);
        for (int i = 0; i < 2000; ++i) {
            int v = r.Range(c.min, c.max);
            ASSERT_GE(v, c.min) << c.min << ".." << c.max;
            ASSERT_LT(v, c.max) << c.min << ".." << c.max;
            ++seen[static_cast<size_t>(int64_t{v} - c.min)];
        }
        for (size_t k = 0; k < seen.size(); ++k) EXPECT_GT(seen[k], 0) << "value " << c.min + int(k) << " never drawn";
    }
}

TEST(RandomSourceTest, IntRangeEmptyOrReversedReturnsMin) {
    RandomSource r(7);
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(9, 2), 9);
    EXPECT_EQ(r.Range(INT_MAX, INT_MIN), INT_MAX);
}

TEST(RandomSourceTest, WideIntRangesAreUnbiased) {
    // A span of 3 * 2^30: taking 32 random bits modulo the span would put half of all draws in
    // the lowest third.
    RandomSource r(11);
    const int min = INT_MIN, max = 1 << 30;
    std::vector<int> thirds(3, 0);
    for (int i = 0; i < 30000; ++i) {
        int v = r.Range(min, max);
        ASSERT_GE(v, min);
        ASSERT_LT(v, max);
        ++thirds[static_cast<size_t>((int64_t{v} - min) >> 30)];
    }
    EXPECT_LT(ChiSquare(thirds), 25.0);  // 2 degrees of freedom

    for (int i = 0; i < 1000; ++i) ASSERT_LT(r.Range(INT_MIN, INT_MAX), INT_MAX);
}

TEST(RandomSourceTest, FloatRangeStaysWithinBothEndsAndComesCloseToEach) {
    struct Case {
        float a, b;
    };
    // Reversed ends are allowed and still bound the result.
    const Case cases[] = {{2.0f, 3.0f}, {3.0f, 2.0f}, {-1.0f, 1.0f}, {-1e30f, 1e30f}, {0.0f, 1e-6f}};
    RandomSource r(3);
    for (const Case& c : cases) {
        float lo = std::fmin(c.a, c.b), hi = std::fmax(c.a, c.b);
        float seenLo = hi, seenHi = lo;
        for (int i = 0; i < 100000; ++i) {
            float v = r.Range(c.a, c.b);
            ASSERT_GE(v, lo) << c.a << ".." << c.b;
            ASSERT_LE(v, hi) << c.a << ".." << c.b;
            seenLo = std::fmin(seenLo, v);
            seenHi = std::fmax(seenHi, v);
        }
        float tolerance = (hi - lo) * 1e-3f;
        EXPECT_LT(seenLo - lo, tolerance) << c.a << ".." << c.b;
        EXPECT_LT(hi - seenHi, tolerance) << c.a << ".." << c.b;
    }
    EXPECT_EQ(r.Range(4.5f, 4.5f), 4.5f);
    float wide = r.Range(-3.4e38f, 3.4e38f);
    EXPECT_TRUE(std::isfinite(wide));
}

TEST(RandomSourceTest, ValueIsWithinZeroAndOneAndUniform) {
    RandomSource r(5);
    std::vector<int> buckets(10, 0);
    float lo = 1, hi = 0;
    for (int i = 0; i < 100000; ++i) {
        float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::fmin(lo, v);
        hi = std::fmax(hi, v);
        ++buckets[std::min(9, static_cast<int>(v * 10))];
    }
    EXPECT_LT(lo, 1e-3f);
    EXPECT_GT(hi, 1 - 1e-3f);
    EXPECT_LT(ChiSquare(buckets), kChiBound9);
}

TEST(RandomSourceTest, IntRangeIsUniform) {
    RandomSource r(9);
    std::vector<int> counts(10, 0);
    for (int i = 0; i < 100000; ++i) ++counts[r.Range(0, 10)];
    EXPECT_LT(ChiSquare(counts), kChiBound9);
}

TEST(RandomSourceTest, PointsFillDiscAndBallUniformly) {
    // Ten rings of equal area (disc) or shells of equal volume (ball): a uniform point falls in each equally
    // often; picking a uniform radius instead would crowd the inner shells.
    RandomSource r(21);
    std::vector<int> rings(10, 0), sectors(10, 0), shells(10, 0), heights(10, 0);
    for (int i = 0; i < 50000; ++i) {
        glm::vec2 p = r.InsideUnitCircle();
        float d2 = p.x * p.x + p.y * p.y;
        ASSERT_LE(d2, 1.0f);
        ++rings[std::min(9, static_cast<int>(d2 * 10))];
        float turn = (std::atan2(p.y, p.x) + 3.14159265f) / 6.2831853f;
        ++sectors[std::clamp(static_cast<int>(turn * 10), 0, 9)];

        glm::vec3 q = r.InsideUnitSphere();
        float d = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
        ASSERT_LE(d, 1.0f + 1e-6f);
        ++shells[std::min(9, static_cast<int>(d * d * d * 10))];

        // On a sphere the height of a uniform point is uniform in [-1, 1].
        glm::vec3 s = r.OnUnitSphere();
        ASSERT_NEAR(std::sqrt(s.x * s.x + s.y * s.y + s.z * s.z), 1.0f, 1e-5f);
        ++heights[std::min(9, static_cast<int>((s.z + 1) * 5))];
    }
    EXPECT_LT(ChiSquare(rings), kChiBound9);
    EXPECT_LT(ChiSquare(sectors), kChiBound9);
    EXPECT_LT(ChiSquare(shells), kChiBound9);
    EXPECT_LT(ChiSquare(heights), kChiBound9);
}

}  // namespace
}  // namespace engine
