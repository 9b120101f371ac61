// Float-to-integer conversion of numbers from content: the limits of each integer width, NaN,
// infinities and the values just inside the range, for float and double sources.
#include "engine/core/SaturatingCast.h"

#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(SaturatingCastTest, ClampsEachWidthAndTruncatesInside) {
    struct Case {
        double in;
        int32_t asInt;
        int64_t asInt64;
        uint8_t asByte;
    };
    const Case cases[] = {
        {2.9, 2, 2, 2},
        {-2.9, -2, -2, 0},
        {254.99, 254, 254, 254},
        {255.0, 255, 255, 255},
        {256.0, 256, 256, 255},
        {2147483647.0, 2147483647, 2147483647, 255},
        {2147483648.0, INT32_MAX, 2147483648LL, 255},
        {-2147483648.0, INT32_MIN, -2147483648LL, 0},
        {-2147483649.0, INT32_MIN, -2147483649LL, 0},
        {9.2e18, INT32_MAX, 9200000000000000000LL, 255},
        {9.3e18, INT32_MAX, INT64_MAX, 255},
        {-9.3e18, INT32_MIN, INT64_MIN, 0},
        {3.4e38, INT32_MAX, INT64_MAX, 255},
        {kInf, INT32_MAX, INT64_MAX, 255},
        {-kInf, INT32_MIN, INT64_MIN, 0},
        {kNaN, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaturatingCast<int32_t>(c.in), c.asInt) << c.in;
        EXPECT_EQ(SaturatingCast<int64_t>(c.in), c.asInt64) << c.in;
        EXPECT_EQ(SaturatingCast<uint8_t>(c.in), c.asByte) << c.in;
    }
}

// The float form of INT32_MAX rounds up to 2^31, which must already count as beyond the range.
TEST(SaturatingCastTest, FloatSourcesAtTheTopOfTheRange) {
    EXPECT_EQ(SaturatingCast<int32_t>(2147483520.0f), 2147483520);  // the largest float below 2^31
    EXPECT_EQ(SaturatingCast<int32_t>(2147483648.0f), INT32_MAX);
    EXPECT_EQ(SaturatingCast<int32_t>(1e30f), INT32_MAX);
    EXPECT_EQ(SaturatingCast<int32_t>(-1e30f), INT32_MIN);
    EXPECT_EQ(SaturatingCast<int64_t>(std::numeric_limits<float>::max()), INT64_MAX);
    EXPECT_EQ(SaturatingCast<uint32_t>(-1.0f), 0u);
}

}  // namespace
}  // namespace engine
