// A rewarded video through the publisher bridge never leaves its caller waiting for good: with
// no answer within the timeout the callback hears ERROR once (with its own log line) and a late
// answer is dropped; a bridge that answers in time is left alone, however long the video plays.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/monetization/Sdk.h"
#include "game/monetization/VideoAnswerWait.h"
#include "tests/game/monetization/AdsFixture.h"

namespace monetizationtest {
namespace {

using engine::AdPolicy;
using game::AdState;
using States = std::vector<AdState>;

class VideoAnswerWaitTest : public AdsFixture {};

TEST_F(VideoAnswerWaitTest, ACallerHearsERROROnceWhenTheBridgeSaysNothingInTime) {
    const struct {
        const char* name;
        AdPolicy policy;
        float latency;
        States heard;
        bool timedOut;
    } cases[] = {
        {"never answers", AdPolicy::Silent, 0.1f, {AdState::ERROR}, true},
        {"answers late", AdPolicy::Succeed, 3.0f, {AdState::ERROR}, true},
        // The first answer ends the wait: the 4 s video plays out past the 1 s timeout.
        {"answers in time", AdPolicy::Succeed, 0.2f, {AdState::SHOW, AdState::SUCC, AdState::CLOSE}, false},
        {"fails in time", AdPolicy::Fail, 0.2f, {AdState::ERROR}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Install(c.policy, c.latency, 4.0f);
        game::VideoAnswerWait::Current().SetTimeoutSeconds(1.0f);
        States heard;
        testing::internal::CaptureStdout();
        game::Sdk::showVideo([&](AdState state) { heard.push_back(state); });
        Step(0.9f);
        EXPECT_TRUE(c.timedOut ? heard.empty() : !heard.empty()) << "not before the timeout";
        Step(9.0f);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(heard, c.heard);
        const std::vector<std::string> lines = TakeLines();
        const std::string warning =
            "W: ShowVideo: no answer from the publisher bridge within 1 s; the video counts as failed (ERROR)";
        EXPECT_EQ(Count(lines, warning), c.timedOut ? 1u : 0u);
        EXPECT_EQ(game::VideoAnswerWait::Current().WaitingCount(), 0u);
        if (c.policy == AdPolicy::Succeed && c.timedOut) {
            EXPECT_EQ(Count(lines, "ShowVideo: the bridge answered 2 after the wait was over; the answer is dropped"), 1u);
        }
    }
}

TEST_F(VideoAnswerWaitTest, TheDefaultWaitIsFiveSecondsOfRealTime) {
    Install(AdPolicy::Silent);
    int errors = 0;
    game::Sdk::showVideo([&](AdState state) { errors += state == AdState::ERROR ? 1 : 0; });
    World().Clock().SetTimeScale(0);  // a paused game still gets its answer
    Step(4.9f);
    EXPECT_EQ(errors, 0);
    Step(0.2f);
    EXPECT_EQ(errors, 1);
}

}  // namespace
}  // namespace monetizationtest
