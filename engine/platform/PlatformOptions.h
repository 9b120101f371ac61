#pragma once
// How the platform stand-ins behave: which outcome they report, how late, how often an ad
// request finds an ad, and which clock their delays run on.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/RandomSource.h"

namespace engine {

// What the stand-in "user" and "ad server" do with every request. Random draws one of
// succeed, fail and close per request from the platform's own seeded generator. Silent never
// answers a show or a load at all (a platform that hangs), for the callers' bounded waits.
enum class AdPolicy { Succeed, Fail, Close, Random, Silent };

// Reads "succeed", "fail", "close", "silent" or "random" (any letter case). On anything else returns
// nothing and sets `error` to a message naming the bad value and the accepted ones.
std::optional<AdPolicy> ParseAdPolicy(std::string_view text, std::string& error);
std::string_view AdPolicyName(AdPolicy policy);

// What one request turned out to be.
enum class AdOutcome { Succeed, Fail, Close, Silent };
// Random takes one draw; the fixed policies take none, so they leave the sequence alone.
AdOutcome DrawOutcome(AdPolicy policy, RandomSource& random);
// A rate of 0 or less never happens and 1 or more always does, without a draw.
bool DrawChance(float rate, RandomSource& random);

enum class PlatformClockMode {
    // Delays count the engine's real frame time: a report due by a frame's start is delivered
    // to that frame's main-thread queue, so headless runs and tests are reproducible.
    Frame,
    // Delays count wall-clock time, as a phone's SDK would; reports land whenever they land.
    Real,
};

struct PlatformOptions {
    AdPolicy policy = AdPolicy::Succeed;
    PlatformClockMode clock = PlatformClockMode::Frame;
    float latencySeconds = 0.5f;  // from a request to its first report
    float videoSeconds = 5.0f;    // how long a full-screen ad plays when watched to the end
    float fillRate = 1.0f;        // fraction of ad loads that return an ad; the rest get "no fill"
    float clickRate = 0.0f;       // fraction of shown ads the stand-in user clicks
    uint32_t seed = 0;            // seeds every outcome, fill and click draw
    std::string rewardType = "coins";
    double rewardAmount = 10;
};

}  // namespace engine
