/*
 * Drives the static ad calls of Sdk against a platform whose bridge answers by a chosen policy,
 * and checks what reaches the game's callback, on which thread and in which frame. The SdkTest
 * cases install the platform first, call Sdk, and step frames where a delayed answer has to
 * arrive. The NativeCallbackTest cases need no platform and feed result numbers straight into the
 * proxy. Standard output is captured around many calls because a delivered result also prints a
 * line there, and several tests assert on that text.
 */
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PublisherBridge.h"
#include "game/monetization/NativeCallback.h"
#include "game/monetization/Sdk.h"
#include "tests/support/EngineFixture.h"

namespace monetizationtest {
namespace {

using engine::AdPolicy;
using engine::BridgeMethod;
using game::AdState;
using game::Sdk;
using States = std::vector<AdState>;

// What a callback saw: each state, and whether it came on the test's (main) thread.
struct Seen {
    States states;
    std::vector<bool> onMain;
    // Stays 0 when no result came, so the later "greater than the calling frame" check fails for a
    // silent video too.
    uint64_t firstFrame = 0;

    Sdk::Callback Callback() {
        // The thread id is taken when Callback() runs, so it must be called on the main thread.
        // The lambda keeps a pointer to this Seen, which therefore has to outlive the last result.
        return [this, main = std::this_thread::get_id()](AdState state) {
            // Tested before the push below, while an empty list still means that this is the first
            // result.
            if (states.empty()) firstFrame = engine::Engine::Current().Clock().FrameCount();
            states.push_back(state);
            onMain.push_back(std::this_thread::get_id() == main);
        };
    }
};

class SdkTest : public enginetest::EngineFixture {
protected:
    // Short, frame-clocked delays: a video is over well inside 90 frames.
    void Install(AdPolicy policy) {
        engine::PlatformOptions options;
        options.policy = policy;
        options.clock = engine::PlatformClockMode::Frame;
        options.latencySeconds = 0.1f;
        options.videoSeconds = 0.5f;
        engine::Platform::Install(World(), options);
    }
    size_t Calls(BridgeMethod method) { return engine::Platform::Service().Bridge().CallCount(method); }
    std::vector<std::string> Errors() {
        std::vector<std::string> lines;
        for (const engine::LogLine& line : Log().Captured())
            if (line.level == engine::LogLevel::Error) lines.push_back(line.text);
        return lines;
    }
};

TEST_F(SdkTest, ShowVideoDeliversEachResultOnTheMainThreadInALaterFrame) {
    const struct {
        AdPolicy policy;
        States states;
    } cases[] = {
        {AdPolicy::Succeed, {AdState::SHOW, AdState::SUCC, AdState::CLOSE}},
        {AdPolicy::Close, {AdState::SHOW, AdState::CLOSE}},
        {AdPolicy::Fail, {AdState::ERROR}},
    };
    // One Seen per policy, so states from an earlier video cannot mix into the next comparison.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(engine::AdPolicyName(c.policy)));
        Install(c.policy);
        Seen seen;
        const uint64_t calledIn = engine::Time::Clock().FrameCount();
        testing::internal::CaptureStdout();
        Sdk::showVideo(seen.Callback());
        EXPECT_TRUE(seen.states.empty()) << "a result reached the callback inside the call";
        Frames(90);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(seen.states, c.states);
        // One true per expected state: this checks the number of results as well as their thread.
        EXPECT_EQ(seen.onMain, std::vector<bool>(c.states.size(), true));
        EXPECT_GT(seen.firstFrame, calledIn);
    }
    // One call per case. The count is expected to run on across the three Install calls, not to
    // restart with each.
    EXPECT_EQ(Calls(BridgeMethod::ShowVideo), 3u);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SdkTest, EverySuccessReachingACallbackGrantsOnce) {
    Install(AdPolicy::Random);
    constexpr int kVideos = 20;
    // The bridge draws one outcome per call from its seeded source: replay the draws.
    engine::RandomSource draws(engine::Platform::Service().Options().seed);
    int successes = 0;
    for (int i = 0; i < kVideos; ++i)
        if (engine::DrawOutcome(AdPolicy::Random, draws) == engine::AdOutcome::Succeed) ++successes;
    // With no success, or with nothing but successes, the coin check below would prove little, so
    // the seed must give a mix.
    ASSERT_GT(successes, 0);
    ASSERT_LT(successes, kVideos);

    int coins = 0;
    testing::internal::CaptureStdout();
    for (int i = 0; i < kVideos; ++i) {
        bool over = false;
        Sdk::showVideo([&](AdState state) {
            // A success delivered twice would add 100 instead of 50 and break the total below.
            if (state == AdState::SUCC) coins += 50;
            if (state == AdState::CLOSE || state == AdState::ERROR) over = true;
        });
        // Steps one frame at a time so the next video starts only after this one has ended with
        // CLOSE or ERROR; 120 frames is the limit before the test gives up.
        for (int frame = 0; frame < 120 && !over; ++frame) Frames(1);
        ASSERT_TRUE(over) << "video " << i << " never ended";
    }
    const std::string out = testing::internal::GetCapturedStdout();
    int written = 0;
    // Counts the printed lines for result 1, which is SUCC. The newline in the pattern keeps a
    // longer number that starts with 1 from matching.
    for (size_t at = out.find(">>>>>>>>>>>>>>>>>>1\n"); at != std::string::npos;
         at = out.find(">>>>>>>>>>>>>>>>>>1\n", at + 1))
        ++written;
    EXPECT_EQ(coins, 50 * successes);
    EXPECT_EQ(written, successes);
}

// Results 0 to 4 map to a state; 5, -1 and 1000 reach no callback but are still printed.
TEST(NativeCallbackTest, ResultsInRangeCallBackAndEveryResultIsWrittenOut) {
    const struct {
        int result;
        States called;
    } cases[] = {
        {0, {AdState::ERROR}},
        {1, {AdState::SUCC}},
        {2, {AdState::SHOW}},
        {3, {AdState::CLOSE}},
        {4, {AdState::CLICK}},
        {5, {}},
        {-1, {}},
        {1000, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        States called;
        game::NativeCallback proxy([&](AdState state) { called.push_back(state); });
        testing::internal::CaptureStdout();
        proxy.onResult(c.result);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), ">>>>>>>>>>>>>>>>>>" + std::to_string(c.result) + "\n");
        EXPECT_EQ(called, c.called);
    }
}

TEST(NativeCallbackTest, EmptyCallbackWritesNothingAndSetListenerReplacesTheCallback) {
    game::NativeCallback proxy;
    testing::internal::CaptureStdout();
    // Result 1 is in range, yet with no callback set not even the line is printed.
    proxy.onResult(1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    States first, second;
    proxy.setListener([&](AdState state) { first.push_back(state); });
    // Goes to the first listener, outside any capture; only the result after the replacement has
    // its output checked.
    proxy.onResult(2);
    proxy.setListener([&](AdState state) { second.push_back(state); });
    testing::internal::CaptureStdout();
    proxy.onResult(3);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), ">>>>>>>>>>>>>>>>>>3\n");
    EXPECT_EQ(first, States{AdState::SHOW});
    EXPECT_EQ(second, States{AdState::CLOSE});
}

TEST_F(SdkTest, EachOperationCallsItsBridgeMethodOnce) {
    // Overloads with and without a callback must reach the same bridge method, so both forms are
    // listed.
    const struct {
        const char* name;
        std::function<void()> call;
        BridgeMethod method;
    } cases[] = {
        {"showVideo", [] { Sdk::showVideo([](AdState) {}); }, BridgeMethod::ShowVideo},
        {"showInter()", [] { Sdk::showInter(); }, BridgeMethod::ShowInter},
        {"showInter(callback)", [] { Sdk::showInter([](AdState) {}); }, BridgeMethod::ShowInter},
        {"showInterVideo()", [] { Sdk::showInterVideo(); }, BridgeMethod::ShowInterVideo},
        {"showInterVideo(callback)", [] { Sdk::showInterVideo([](AdState) {}); }, BridgeMethod::ShowInterVideo},
        {"showBanner()", [] { Sdk::showBanner(); }, BridgeMethod::ShowBanner},
        {"showBanner(callback)", [] { Sdk::showBanner([](AdState) {}); }, BridgeMethod::ShowBanner},
        {"hideBanner", [] { Sdk::hideBanner(); }, BridgeMethod::HideBanner},
        {"hideInter", [] { Sdk::hideInter(); }, BridgeMethod::HideInter},
        {"showPrivacy", [] { Sdk::showPrivacy(); }, BridgeMethod::ShowPrivacy},
        {"showMoreGame", [] { Sdk::showMoreGame(); }, BridgeMethod::JumpLeisureSubject},
    };
    Install(AdPolicy::Fail);  // nothing stays on screen to refuse the next call
    constexpr size_t kMethods = engine::PublisherBridge::kMethodCount;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<size_t> before(kMethods);
        // Counts add up over the cases (ShowInter is the target of two), so each case compares
        // against a snapshot of all the methods, which also shows that no other method was called.
        for (size_t m = 0; m < kMethods; ++m) before[m] = Calls(BridgeMethod(m));
        // No frame is stepped before counting, so the bridge has to be reached inside the call
        // itself.
        c.call();
        for (size_t m = 0; m < kMethods; ++m)
            EXPECT_EQ(Calls(BridgeMethod(m)), before[m] + (BridgeMethod(m) == c.method ? 1 : 0))
                << engine::PublisherBridge::MethodName(BridgeMethod(m));
    }
    // The streamed front() is evaluated only when the check fails, that is, when there is at least
    // one error.
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(SdkTest, ShowInterWithoutACallbackPlaysAndWritesNothing) {
    Install(AdPolicy::Succeed);
    testing::internal::CaptureStdout();
    Sdk::showInter();
    Frames(90);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // Shows that the empty output comes from a call that did reach the bridge, not from one that
    // was skipped.
    EXPECT_EQ(Calls(BridgeMethod::ShowInter), 1u);
}

}  // namespace
}  // namespace monetizationtest
