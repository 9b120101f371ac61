/*
 * Checks how reflected structs are turned into compact JSON objects and back. A struct's static
 * Reflect ties member names to fields, and both directions work from that table. The strict reader
 * fails on the first kind of bad input it cannot accept, while the skipping reader leaves bad
 * members at their defaults and lists them. A separate helper reads one number by name without a
 * struct.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/reflect/Reflect.h"
#include "engine/storage/JsonRecord.h"

using namespace engine;

namespace {

struct Progress {
    int round = 0;
    int level = 0;
    // The strings are the JSON member names. Registering round before level, against alphabetical
    // order, lets the writing test tell the two orders apart.
    static void Reflect(TypeBuilder<Progress>& t) { t.Field("round", &Progress::round).Field("level", &Progress::level); }
};

struct Profile {
    int coin = 0;
    int music = 0;
    std::string name;
    static void Reflect(TypeBuilder<Profile>& t) {
        t.Field("coin", &Profile::coin).Field("music", &Profile::music).Field("name", &Profile::name);
    }
};

TEST(JsonRecordTest, WritesCompactInDeclarationOrder) {
    EXPECT_EQ(ToJsonRecord(Progress{2, 0}), R"({"round":2,"level":0})");
    // "music" sorts before "coin"'s neighbours alphabetically, yet declaration order wins
    EXPECT_EQ(ToJsonRecord(Profile{-5, 1, "关卡"}), R"({"coin":-5,"music":1,"name":"关卡"})");
}

TEST(JsonRecordTest, ReadsByNameInAnyOrderWithDefaultsAndUnknownsIgnored) {
    struct Case {
        const char* text;
        int round;
        int level;
    };
    // A missing member keeps its initializer, so {"level":4} gives round 0. 7.0 passes as the
    // integer 7 because it has no fractional part, and spaces around the object are allowed.
    for (const Case& c : {Case{R"({"round":2,"level":3})", 2, 3}, Case{R"({"level":3,"round":2})", 2, 3},
                          Case{R"({"level":4})", 0, 4}, Case{R"({})", 0, 0},
                          Case{R"({"round":1,"extra":[1,2],"level":2})", 1, 2}, Case{R"( {"round":7.0} )", 7, 0}}) {
        const auto read = FromJsonRecord<Progress>(c.text);
        ASSERT_TRUE(read) << c.text;
        EXPECT_EQ(read->round, c.round) << c.text;
        EXPECT_EQ(read->level, c.level) << c.text;
    }
}

TEST(JsonRecordTest, RejectsTextThatIsNotARecord) {
    // Covers text that does not parse, valid JSON that is not an object, and members that do not
    // fit an int: a string, a fraction, a number beyond the range. The last entry lacks its
    // closing brace.
    for (const char* text : {"", "not json", "[1,2]", "42", R"({"round":"two"})", R"({"round":1.5})",
                             R"({"round":99999999999})", R"({"round":1)"}) {
        std::string error;
        EXPECT_FALSE(FromJsonRecord<Progress>(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    std::string error;
    FromJsonRecord<Progress>(R"({"round":"two"})", &error);
    EXPECT_EQ(error, "round: expected an integer, got a string");
}

TEST(JsonRecordTest, SkippingReaderKeepsGoodMembersAndNamesBadOnes) {
    const struct {
        const char* text;
        int round;
        int level;
        std::vector<std::string> skipped;
    } cases[] = {
        {R"({"round":"two","level":3})", 0, 3, {"round: expected an integer, got a string"}},
        {R"({"level":[1],"round":1.5})", 0, 0,
         {"level: expected an integer, got an array", "round: expected an integer, got 1.5"}},
        {R"({"round":99999999999,"level":null,"extra":"x"})", 0, 0,
         {"level: expected an integer, got null", "round: integer 99999999999 is out of range"}},
        {R"({"round":2,"level":4})", 2, 4, {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> skipped;
        const auto read = FromJsonRecordSkippingBadMembers<Progress>(c.text, &skipped);
        ASSERT_TRUE(read) << c.text;
        EXPECT_EQ(read->round, c.round) << c.text;
        EXPECT_EQ(read->level, c.level) << c.text;
        // Order counts here. Level is reported before round in both cases with two messages,
        // although round is registered first and, in the 99999999999 case, also comes first in the
        // text. The unknown "extra" is not reported.
        EXPECT_EQ(skipped, c.skipped) << c.text;
    }
    // Tolerance ends at single members: without a complete object there is no result, only an
    // error. The null argument shows that the list of skipped members is optional.
    for (const char* text : {"", "[1]", R"({"round":1)"}) {
        std::string error;
        EXPECT_FALSE(FromJsonRecordSkippingBadMembers<Progress>(text, nullptr, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(JsonRecordTest, RoundTrips) {
    // The quotes inside the name must be escaped on writing and unescaped on reading for the text
    // to come back equal.
    const Profile original{150, 1, "name with \"quotes\""};
    const auto back = FromJsonRecord<Profile>(ToJsonRecord(original));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->coin, 150);
    EXPECT_EQ(back->music, 1);
    EXPECT_EQ(back->name, original.name);
}

TEST(JsonRecordTest, ANumberMemberReadsWhateverItsSizeAndAnythingElseReadsAsNothing) {
    // The result is a double, so 99999999999, which the record reader rejects for an int member,
    // is readable here. 18446744073709551615 has no exact double, but the literal and the parsed
    // text round to the same value. The string "12" is not converted.
    const struct {
        const char* text;
        std::optional<double> number;
    } cases[] = {
        {R"({"coin":99999999999})", 99999999999.0},
        {R"({"coin":-1e300})", -1e300},
        {R"({"coin":12.5,"level":3})", 12.5},
        {R"({"coin":18446744073709551615})", 18446744073709551615.0},
        {R"({"coin":"12"})", std::nullopt},
        {R"({"level":3})", std::nullopt},
        {"[12]", std::nullopt},
        {"not json", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadJsonNumberMember(c.text, "coin"), c.number) << c.text;
}

}  // namespace
