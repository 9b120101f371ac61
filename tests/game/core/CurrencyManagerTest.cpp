// Amount and duration labels, the offline time of a stored date, the count-down step and the
// vector helpers.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <string>

#include "game/core/CurrencyManager.h"
#include "game/core/VectorExtensions.h"
#include "tests/support/EngineFixture.h"

namespace gametest {
namespace {

using game::CurrencyManager;

// Checks the currency manager's static functions mostly by running tables of inputs against the
// expected labels or numbers. The offline tests have no fixed answer, because the result depends
// on the clock, so they build a date relative to now and accept a one-second range. The fixture's
// captured log shows whether a call complained, which is how a real zero is told from text that
// could not be read. The count-down and vector tests use no fixture, as they work on plain values.
class CurrencyManagerTest : public enginetest::EngineFixture {
protected:
    // The local date-time `offset` seconds from now, as the given pattern writes it.
    static std::string LocalTimeFromNow(int offset, const char* pattern = "%Y-%m-%d %H:%M:%S") {
        // The offset is added before the split into date fields, so crossing midnight or a month's
        // end needs no handling of its own.
        const std::time_t when = std::time(nullptr) + offset;
        std::tm local{};
        localtime_r(&when, &local);
        // Both patterns in use write 19 characters plus the terminator. A longer pattern must
        // still fit, since strftime leaves the buffer's contents undefined when it does not.
        char text[64];
        std::strftime(text, sizeof text, pattern, &local);
        return text;
    }
};

TEST_F(CurrencyManagerTest, ConvertShortensAmountsWithSuffixesAndHalvesToEven) {
    struct Case {
        double input;
        const char* label;
    };
    // The suffix is picked before rounding, so 999999 becomes 999.999 thousand and then "1000K",
    // not "1M". Quotients below 100 keep one decimal after a comma, dropped when it is zero;
    // 123.456 million loses its decimals. Ties go to the even digit: 1.25 gives "1,2K" and 1.35
    // gives "1,4K". After T come two-letter suffixes, one per factor of 1000: "aa" is 1e15, and 25
    // steps later "az" is 1e90.
    const Case cases[] = {
        {0, "0"},
        {150, "150"},
        {2.5, "2"},
        {3.5, "4"},
        {-0.4, "0"},
        {-5000, "-5000"},  // negatives never get a suffix
        {999.4, "999"},
        {999.5, "1000"},  // rounded after the comparison with 1000
        {1000, "1K"},
        {1234, "1,2K"},
        {1250, "1,2K"},
        {1350, "1,4K"},
        {99949, "99,9K"},
        {150000, "150K"},
        {999999, "1000K"},
        {123456789, "123M"},
        {2.25e9, "2,2B"},
        {2.75e12, "2,8T"},
        {7.77e12, "7,8T"},
        {1e15, "1aa"},
        {4.2e18, "4,2ab"},
        {5e90, "5az"},
    };
    for (const Case& c : cases) EXPECT_EQ(CurrencyManager::Convert(c.input), c.label) << "input " << c.input;
    EXPECT_TRUE(Log().Captured().empty());
}

TEST_F(CurrencyManagerTest, ConvertBeyondTheLastSuffixLogsThePlainQuotient) {
    // The divisor stays at 1e90, that of "az", so 1.5e96 leaves 1500000 and 2.25e93 leaves 2250,
    // with no suffix and no decimals.
    EXPECT_EQ(CurrencyManager::Convert(1.5e96), "1500000");
    EXPECT_TRUE(Log().Contains("offline: 1500000"));
    EXPECT_EQ(CurrencyManager::Convert(2.25e93), "2250");
    EXPECT_TRUE(Log().Contains("offline: 2250"));
}

TEST_F(CurrencyManagerTest, DurationLabels) {
    struct Case {
        int seconds;
        const char* twoUnits;
        const char* clock;
    };
    // The first label shows the largest unit and the one below it, dropping the rest: 3723 s is 1h
    // 2m 3s but reads "1h 2m". When the lower unit is zero its number is left out and the space
    // stays, as in "1m ". The clock form keeps every unit from the largest down to seconds, with
    // minutes always present: 176523 s is 2 days, 1 h, 2 min and 3 s.
    const Case cases[] = {
        {0, "0s", "00:00"},
        {59, "59s", "00:59"},
        {60, "1m ", "01:00"},
        {61, "1m 1s", "01:01"},
        {307, "5m 7s", "05:07"},
        {3600, "1h ", "01:00:00"},
        {3660, "1h 1m", "01:01:00"},
        {3723, "1h 2m", "01:02:03"},
        {86400, "1d ", "01:00:00:00"},
        {90061, "1d 1h", "01:01:01:01"},
        {176523, "2d 1h", "02:01:02:03"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CurrencyManager::ConvertTime(c.seconds), c.twoUnits) << c.seconds << " s";
        EXPECT_EQ(CurrencyManager::ConvertTime2(c.seconds), c.clock) << c.seconds << " s";
    }
}

TEST_F(CurrencyManagerTest, OfflineCountsSecondsFromAStoredLocalDateToNow) {
    EXPECT_EQ(CurrencyManager::Offline(""), 0);

    // The stored text has whole seconds and now does not, so allow the rounding either way.
    const int ago = CurrencyManager::Offline(LocalTimeFromNow(-90));
    EXPECT_GE(ago, 90);
    EXPECT_LE(ago, 91);
    const int withT = CurrencyManager::Offline(LocalTimeFromNow(-7200, "%Y-%m-%dT%H:%M:%S"));
    EXPECT_GE(withT, 7200);
    EXPECT_LE(withT, 7201);
    // A date still to come gives a negative count, not zero. Time passing after the text was made
    // moves it towards zero, hence the upper bound of -3599.
    const int ahead = CurrencyManager::Offline(LocalTimeFromNow(3600));
    EXPECT_GE(ahead, -3600);
    EXPECT_LE(ahead, -3599);
    EXPECT_TRUE(Log().Captured().empty());
}

TEST_F(CurrencyManagerTest, OfflineReadsUnreadableTextAsZeroAndSaysWhichText) {
    // The texts fail in different ways: no date at all, month 13, 29 February in a common year,
    // characters after a complete date, and hour 24. The out-of-range ones matter because mktime
    // would roll them over into a valid date instead of refusing them.
    for (const char* text : {"yesterday", "2024-13-01 10:00:00", "2023-02-29 10:00:00", "2024-05-01 10:00:00 junk",
                             "2024-05-01 24:00:00"}) {
        // Emptied on each round, so the count of one below belongs to this text alone.
        Log().ClearCapture();
        EXPECT_EQ(CurrencyManager::Offline(text), 0) << text;
        ASSERT_EQ(Log().Captured().size(), 1u) << text;
        EXPECT_EQ(Log().Captured()[0].level, engine::LogLevel::Warning);
        EXPECT_NE(Log().Captured()[0].text.find(std::string("'") + text + "'"), std::string::npos)
            << Log().Captured()[0].text;
    }
}

TEST(ReduceMoneyTest, TheStepFollowsTheAmountOrWhatIsLeft) {
    struct Case {
        double reduce, total;
        float step;
    };
    // The step follows the smaller of the two amounts: up to 10 gives 1, up to 100 gives 5, up to
    // 1000 gives 50, and above that 500. For 2000 of 500, the 500 left decides and the step is 50.
    // With nothing left, or a negative total, the step is 0, which ends the count-down.
    const Case cases[] = {
        {5, 2000, 1}, {10, 2000, 1},   {11, 2000, 5},    {100, 2000, 5},  {101, 2000, 50},
        {1000, 2000, 50}, {1001, 2000, 500}, {50, 20, 5}, {7, 0, 0},     {7, -3, 0},
        {20, 5, 1},   {2000, 500, 50}, {5000, 1500, 500},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CurrencyManager::ReduceMoney(c.reduce, c.total), c.step) << c.reduce << " of " << c.total;
}

TEST(VectorExtensionsTest, WithReplacesAndAddOffsetsOnlyTheGivenCoordinates) {
    const glm::vec3 v{1, 2, 3};
    // Zero is a value like any other, so y becomes 0. A coordinate is kept when its argument is
    // nullopt or left off.
    EXPECT_EQ(game::VectorExtensions::With(v, std::nullopt, 0.0f), glm::vec3(1, 0, 3));
    EXPECT_EQ(game::VectorExtensions::With(v, 9.0f, std::nullopt, -1.0f), glm::vec3(9, 2, -1));
    EXPECT_EQ(game::VectorExtensions::With(v), v);
    EXPECT_EQ(game::VectorExtensions::Add(v, std::nullopt, std::nullopt, 4.0f), glm::vec3(1, 2, 7));
    EXPECT_EQ(game::VectorExtensions::Add(v, 0.5f, -2.0f), glm::vec3(1.5f, 0, 3));
}

}  // namespace
}  // namespace gametest
