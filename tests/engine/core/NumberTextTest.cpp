/*
 * Pins the exact text that FormatFloat, FormatDouble and FormatFixed produce, by comparing each
 * result with a literal from a table. The float and double tables probe the places where output
 * changes shape: the switch between plain and exponent notation, rounding that carries, signed
 * zero, denormals, NaN and infinity. The fixed table does the same for a chosen number of
 * decimals. A last test mixes long and short results in one loop, so a formatter that kept digits
 * between calls would fail there.
 */
#include "engine/core/NumberText.h"

#include <cfloat>
#include <limits>

#include <gtest/gtest.h>

namespace engine {
namespace {

struct FloatCase {
    float value;
    const char* text;
};

// Plain notation covers decimal exponents -4 to 6, counted after rounding to seven digits: 9999999
// stays plain while 10000000 becomes 1E+07. Trailing zeros are dropped, and an exponent has a sign
// and at least two digits. For example, 12345678 rounds to 1.234568 and is written 1.234568E+07.
const FloatCase kFloatCases[] = {
    {0.0f, "0"},
    {-0.0f, "-0"},
    {1.0f, "1"},
    {-1.0f, "-1"},
    {100.0f, "100"},
    {2.5f, "2.5"},
    {-2.5f, "-2.5"},
    {0.1f, "0.1"},
    {0.3f, "0.3"},
    {1.0f / 3.0f, "0.3333333"},
    {2.0f / 3.0f, "0.6666667"},
    {123.456f, "123.456"},
    {123456.7f, "123456.7"},
    {-1234.5678f, "-1234.568"},
    {1000000.0f, "1000000"},
    {1234567.0f, "1234567"},
    {9999999.0f, "9999999"},
    {-9999999.0f, "-9999999"},
    {-1234567.0f, "-1234567"},
    {10000000.0f, "1E+07"},
    {12345678.0f, "1.234568E+07"},
    {1e30f, "1E+30"},
    {FLT_MAX, "3.402823E+38"},
    // Rounding at the 7th digit, from the exact binary value.
    {1.2345674f, "1.234567"},   // 1.23456740379...
    {1.2345675f, "1.234568"},   // 1.23456752300...
    {0.099999994f, "0.09999999"},
    {0.01f, "0.01"},            // 0.0099999997764...: carries through every digit
    {1048576.5f, "1048577"},    // exactly halfway: away from zero
    {12345665.0f, "1.234567E+07"},
    // The notation follows the exponent after rounding: 0.0001f is 9.99999974E-05.
    {0.0001f, "0.0001"},
    {0.00012345678f, "0.0001234568"},
    {0.00001f, "1E-05"},
    {1.5e-6f, "1.5E-06"},
    {-1.5e-6f, "-1.5E-06"},
    {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
    {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    {std::numeric_limits<float>::infinity(), "Infinity"},
    {-std::numeric_limits<float>::infinity(), "-Infinity"},
};

TEST(NumberTextTest, FormatFloatGivesSevenSignificantDigits) {
    // The expected text is streamed as well, so a failure names its row of the table.
    for (const FloatCase& c : kFloatCases) EXPECT_EQ(FormatFloat(c.value), c.text) << "expected " << c.text;
}

TEST(NumberTextTest, FormatDoubleGivesFifteenSignificantDigits) {
    struct Case {
        double value;
        const char* text;
    };
    // The switch to an exponent comes at 1e15 here, to match fifteen digits. 0.1 + 0.2 is stored
    // as roughly 0.30000000000000004; the stray digit lies beyond the fifteenth, so the text is
    // 0.3.
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {-1.5, "-1.5"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {3.141592653589793, "3.14159265358979"},
        {1234567.891, "1234567.891"},
        {12345678.9, "12345678.9"},
        {1e14, "100000000000000"},
        {123456789012345.0, "123456789012345"},
        {999999999999999.0, "999999999999999"},
        {-100000000000000.0, "-100000000000000"},
        {1e15, "1E+15"},
        {999999999999999.9, "1E+15"},  // 999999999999999.875 carries into a new digit
        {1e100, "1E+100"},
        {DBL_MAX, "1.79769313486232E+308"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatDouble(c.value), c.text) << "expected " << c.text;
}

TEST(NumberTextTest, FormatFixedRoundsTheExactValueAtTheGivenDecimals) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // Unlike the other two formats, this one keeps trailing zeros and writes 1e21 out in full. A
    // negative count of decimals acts as zero, a value that rounds to zero keeps its minus sign,
    // and NaN and infinity ignore the count.
    const Case cases[] = {
        {1.0, 2, "1.00"},
        {0.0, 3, "0.000"},
        {3.14159, 2, "3.14"},
        {1234.5678, 1, "1234.6"},
        {2.675, 2, "2.67"},   // 2.67499999999999982...
        {99.995, 2, "100.00"},  // 99.99500000000000454...
        {9.996, 2, "10.00"},
        {0.125, 2, "0.13"},   // exactly halfway: away from zero
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {0.5, 0, "1"},
        {0.4, 0, "0"},
        {0.05, 1, "0.1"},
        {0.004, 2, "0.00"},
        {-0.001, 2, "-0.00"},
        {-12.345, 1, "-12.3"},
        {1e21, 0, "1000000000000000000000"},
        {0.1, 20, "0.10000000000000000555"},
        {123.0, -1, "123"},
        {std::numeric_limits<double>::quiet_NaN(), 2, "NaN"},
        {std::numeric_limits<double>::infinity(), 2, "Infinity"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << "expected " << c.text;
}

TEST(NumberTextTest, ShortResultsAfterLongOnesCarryNothingOver) {
    // Digits left over from a long expansion must not be read as part of a shorter one.
    for (int i = 0; i < 3; ++i) {
        // The exact decimal expansion of 1e-300 runs to hundreds of digits, yet two decimals show
        // just zeros. Repeating the loop also puts this call after the short 4.5E+07 of the
        // previous round.
        EXPECT_EQ(FormatFixed(1e-300, 2), "0.00");
        EXPECT_EQ(FormatFloat(0.0035f), "0.0035");
        EXPECT_EQ(FormatDouble(std::numeric_limits<double>::denorm_min()), "4.94065645841247E-324");
        EXPECT_EQ(FormatDouble(2.5e-3), "0.0025");
        EXPECT_EQ(FormatFloat(4.5e7f), "4.5E+07");
    }
}

}  // namespace
}  // namespace engine
