/*
 * Checks turning policy text into a policy and back, and drawing ad outcomes and yes/no chances
 * from a seeded random source. The parsing tests look at both results of a parse, the optional
 * value and the error text. The drawing tests run two sources with the same seed side by side: if
 * their next numbers still match, the calls in between consumed nothing.
 */
#include "engine/platform/PlatformOptions.h"

#include <gtest/gtest.h>

#include <set>

namespace engine {
namespace {

TEST(AdPolicyTest, ParsesThePoliciesInAnyCase) {
    const struct {
        const char* text;
        AdPolicy expected;
    } cases[] = {
        {"succeed", AdPolicy::Succeed}, {"fail", AdPolicy::Fail},     {"close", AdPolicy::Close},
        {"random", AdPolicy::Random},   {"SUCCEED", AdPolicy::Succeed}, {"Close", AdPolicy::Close},
        {"silent", AdPolicy::Silent},   {"Silent", AdPolicy::Silent},
    };
    for (const auto& c : cases) {
        std::string error;
        const std::optional<AdPolicy> parsed = ParseAdPolicy(c.text, error);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(*parsed, c.expected) << c.text;
        EXPECT_TRUE(error.empty()) << c.text;
        EXPECT_EQ(ParseAdPolicy(AdPolicyName(*parsed), error), parsed) << "name round trip of " << c.text;
    }
}

TEST(AdPolicyTest, RejectsOtherTextNamingItAndTheChoices) {
    // The near misses matter: a trailing space is not trimmed, and sharing a beginning with a
    // valid name is not enough. Empty text is quoted too, so the message then holds a bare pair of
    // quotes.
    for (const char* text : {"", "success", "succeed ", "1", "randomly"}) {
        std::string error;
        EXPECT_FALSE(ParseAdPolicy(text, error).has_value()) << '"' << text << '"';
        EXPECT_NE(error.find('"' + std::string(text) + '"'), std::string::npos) << error;
        EXPECT_NE(error.find("succeed, fail, close, silent or random"), std::string::npos) << error;
    }
}

TEST(AdPolicyTest, RandomDrawsEveryOutcomeAndTheFixedOnesDrawNothing) {
    RandomSource random(3);
    std::set<AdOutcome> seen;
    for (int i = 0; i < 60; ++i) seen.insert(DrawOutcome(AdPolicy::Random, random));
    // Only the number of distinct outcomes is checked, not which ones.
    EXPECT_EQ(seen.size(), 3u);

    // A fixed policy leaves the sequence where it was.
    RandomSource drawn(9), untouched(9);
    EXPECT_EQ(DrawOutcome(AdPolicy::Close, drawn), AdOutcome::Close);
    EXPECT_EQ(DrawOutcome(AdPolicy::Fail, drawn), AdOutcome::Fail);
    EXPECT_EQ(DrawOutcome(AdPolicy::Silent, drawn), AdOutcome::Silent);
    EXPECT_EQ(drawn.NextUInt(), untouched.NextUInt());
}

TEST(AdPolicyTest, ChanceEndsAreCertainWithoutDrawing) {
    RandomSource drawn(5), untouched(5);
    EXPECT_FALSE(DrawChance(0, drawn));
    EXPECT_FALSE(DrawChance(-1, drawn));
    EXPECT_TRUE(DrawChance(1, drawn));
    EXPECT_TRUE(DrawChance(2, drawn));
    EXPECT_EQ(drawn.NextUInt(), untouched.NextUInt());

    int hits = 0;
    // 250 hits are expected; the standard deviation is about 14, so the limits lie some five
    // deviations out.
    for (int i = 0; i < 1000; ++i) hits += DrawChance(0.25f, drawn) ? 1 : 0;
    EXPECT_GT(hits, 180);  // the same seed always gives the same count: this cannot flake
    EXPECT_LT(hits, 320);
}

}  // namespace
}  // namespace engine
