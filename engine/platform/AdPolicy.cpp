/*
 * Turns policy text into an AdPolicy and back through one table, then turns a policy into the
 * outcome of a single request. Random numbers come from the caller's generator, so the results
 * depend on its state and on the order of calls.
 */
#include <array>
#include <cctype>

#include "engine/platform/PlatformOptions.h"

namespace engine {

namespace {
constexpr std::array<std::pair<std::string_view, AdPolicy>, 5> kPolicies{{
    {"succeed", AdPolicy::Succeed},
    {"fail", AdPolicy::Fail},
    {"close", AdPolicy::Close},
    {"silent", AdPolicy::Silent},
    {"random", AdPolicy::Random},
}};

// The casts to unsigned char matter: std::tolower is undefined for negative char values.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

// The whole text must match a name, with no trimming; `error` is written only on failure.
std::optional<AdPolicy> ParseAdPolicy(std::string_view text, std::string& error) {
    for (const auto& [name, policy] : kPolicies)
        if (SameIgnoringCase(text, name)) return policy;
    error = "unknown ad policy \"" + std::string(text) + "\": expected succeed, fail, close, silent or random";
    return std::nullopt;
}

std::string_view AdPolicyName(AdPolicy policy) {
    for (const auto& [name, value] : kPolicies)
        if (value == policy) return name;
    return "?";
}

// A fixed policy returns without touching the generator; only Random uses up a draw. Random never
// yields Silent, so it cannot leave a request unanswered.
AdOutcome DrawOutcome(AdPolicy policy, RandomSource& random) {
    switch (policy) {
        case AdPolicy::Succeed: return AdOutcome::Succeed;
        case AdPolicy::Fail: return AdOutcome::Fail;
        case AdPolicy::Close: return AdOutcome::Close;
        case AdPolicy::Silent: return AdOutcome::Silent;
        case AdPolicy::Random: break;
    }
    constexpr AdOutcome kOutcomes[] = {AdOutcome::Succeed, AdOutcome::Fail, AdOutcome::Close};
    return kOutcomes[random.Range(0, 3)];
}

bool DrawChance(float rate, RandomSource& random) {
    // Rates at or beyond either end are decided without a draw.
    if (rate <= 0) return false;
    if (rate >= 1) return true;
    // Value() includes 1, so "below" keeps a rate of 0.3 at 30 percent.
    return random.Value() < rate;
}

}  // namespace engine
