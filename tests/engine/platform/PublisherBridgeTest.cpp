/*
 * Drives the publisher bridge through its calls and checks the result codes each ad sends back,
 * when and on which thread they arrive, and what the screen shows meanwhile. A test installs a
 * platform with chosen options, passes a receiver that fills an Arrivals record, and runs frames
 * until the report is in. Most tests step the frames themselves and can rely on exact frame
 * counts; the one with real options waits for the record to fill. Calls go to whichever platform
 * is installed, so Install comes before the first call.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/JSBridge.h"
#include "engine/platform/PlatformClass.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace platformtest {
namespace {

using engine::AdPolicy;
using engine::BridgeMethod;
using engine::JSBridge;
using engine::OverlayKind;
using Labels = std::vector<std::string>;

// Adds one step to the shared fixture: 120 frames, which is two seconds at 1/60 s each.
class PublisherBridgeTest : public PlatformFixture {
protected:
    // Long enough for a call's whole report: latency plus a full video.
    void PlayOut() { Frames(120); }
};

TEST_F(PublisherBridgeTest, EachCallReportsWhatItsOutcomeMeans) {
    const struct {
        BridgeMethod method;
        AdPolicy policy;
        // The codes in order of arrival. Full-screen rows open with 2 and end with 3, with 1
        // between them when the ad succeeds; a failed call reports 0 alone. Banner rows send 1
        // before 2, and 3 follows under Close.
        Labels results;
    } cases[] = {
        {BridgeMethod::ShowVideo, AdPolicy::Succeed, {"2", "1", "3"}},
        {BridgeMethod::ShowVideo, AdPolicy::Close, {"2", "3"}},
        {BridgeMethod::ShowVideo, AdPolicy::Fail, {"0"}},
        {BridgeMethod::ShowInter, AdPolicy::Succeed, {"2", "1", "3"}},
        {BridgeMethod::ShowInter, AdPolicy::Close, {"2", "3"}},
        {BridgeMethod::ShowInterVideo, AdPolicy::Succeed, {"2", "1", "3"}},
        {BridgeMethod::ShowInterVideo, AdPolicy::Fail, {"0"}},
        {BridgeMethod::ShowBanner, AdPolicy::Succeed, {"1", "2"}},
        {BridgeMethod::ShowBanner, AdPolicy::Close, {"1", "2", "3"}},
        {BridgeMethod::ShowBanner, AdPolicy::Fail, {"0"}},
    };
    Install();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(engine::PublisherBridge::MethodName(c.method)) + " / " +
                     std::string(engine::AdPolicyName(c.policy)));
        // The policy is part of the options, so each case installs again and then asks the service
        // for the bridge instead of keeping one from the Install above.
        engine::Platform::Install(World(), FrameOptions(c.policy));
        JSBridge::hideBanner();
        Arrivals arrivals;
        engine::Platform::Service().Bridge().Call(c.method, HoppedProxy(arrivals));
        PlayOut();
        EXPECT_EQ(arrivals.Labels(), c.results);
        EXPECT_TRUE(arrivals.AllOn(mainThread));
    }
}

TEST_F(PublisherBridgeTest, ResultsComeAfterTheLatencyAndTheVideo) {
    // Both times round up to a whole frame, and the video is counted from the frame it opened in,
    // not from the call. For 0.24: 0.24 * 60 = 14.4 gives frame 15, and (0.25 + 0.99) * 60 = 74.4
    // gives frame 75. Counted from the call it would be 1.23 * 60 = 73.8, frame 74.
    const struct {
        float latency;
        uint64_t showFrame;
        uint64_t endFrame;
    } cases[] = {
        {0.0f, 1, 61},    // opens in frame 1 (1/60 s): 0.99 s more ends in frame 61
        {0.24f, 15, 75},  // 0.25 s, 1.25 s
        {0.49f, 30, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.latency);
        // A new engine for each case starts the frame numbers over; on a shared one the second
        // case would begin 120 frames late.
        engine::Engine engine({.seed = 0, .echoLog = false});
        engine::PlatformOptions options = FrameOptions();
        options.latencySeconds = c.latency;
        engine::Platform::Install(engine, options);
        Arrivals arrivals;
        JSBridge::showVideo(engine::OnMainThread(std::make_shared<ResultProxy>(arrivals)));
        engine.RunFrames(120);
        const auto entries = arrivals.Entries();
        ASSERT_EQ(entries.size(), 3u);
        EXPECT_EQ(entries[0].frame, c.showFrame);
        EXPECT_EQ(entries[1].frame, c.endFrame);
        // The success and the close arrive together, in the frame the video ends.
        EXPECT_EQ(entries[2].frame, c.endFrame);
    }
}

TEST_F(PublisherBridgeTest, ResultsArriveOnTheBridgeThread) {
    auto& platform = Install(RealOptions());
    Arrivals raw;
    // Atomic because the bridge thread raises it while the test thread reads it.
    std::atomic<int> onBridge{0};
    struct Direct final : engine::PlatformCallbackReceiver {
        // These refer to the test's own locals, so the test waits for all three results before it
        // ends.
        Arrivals& arrivals;
        engine::PlatformService& platform;
        std::atomic<int>& onBridge;
        Direct(Arrivals& a, engine::PlatformService& p, std::atomic<int>& o) : arrivals(a), platform(p), onBridge(o) {}
        void onResult(int result) override {
            // Counted before the arrival is added: the test wakes on the third arrival and reads
            // the counter next, so it must already stand at 3.
            if (platform.Bridge().Worker().IsWorkerThread()) ++onBridge;
            arrivals.Add(std::to_string(result));
        }
    };
    // Passed without OnMainThread, so onResult runs on whatever thread the bridge reports from.
    JSBridge::showVideo(std::make_shared<Direct>(raw, platform, onBridge));
    ASSERT_TRUE(raw.WaitForCount(3));
    EXPECT_EQ(raw.Labels(), (Labels{"2", "1", "3"}));
    EXPECT_TRUE(raw.NoneOn(mainThread));
    EXPECT_EQ(onBridge.load(), 3);
}

TEST_F(PublisherBridgeTest, TheSameSeedGivesTheSameRandomOutcomes) {
    auto outcomes = [](uint32_t seed) {
        engine::Engine engine({.seed = 0, .echoLog = false});
        engine::PlatformOptions options = FrameOptions(AdPolicy::Random);
        // The engine's seed stays 0 in each run, so the platform's seed is the one input that can
        // change the draws.
        options.seed = seed;
        engine::Platform::Install(engine, options);
        Labels all;
        for (int i = 0; i < 12; ++i) {
            Arrivals arrivals;
            JSBridge::showVideo(engine::OnMainThread(std::make_shared<ResultProxy>(arrivals)));
            // Lets each video finish before the next call, which would otherwise be refused with 0
            // and look like a drawn failure.
            engine.RunFrames(120);
            std::string joined;
            // Joins one call's codes into a single label: "213" for succeed, "23" for close, "0"
            // for fail.
            for (const std::string& label : arrivals.Labels()) joined += label;
            all.push_back(joined);
        }
        return all;
    };
    const Labels first = outcomes(42);
    EXPECT_EQ(outcomes(42), first);
    // Without these three checks, a generator that gave the same outcome twelve times would pass
    // the comparison above.
    EXPECT_NE(std::count(first.begin(), first.end(), "213"), 0) << "succeed is among the draws";
    EXPECT_NE(std::count(first.begin(), first.end(), "23"), 0) << "close is among the draws";
    EXPECT_NE(std::count(first.begin(), first.end(), "0"), 0) << "fail is among the draws";
}

TEST_F(PublisherBridgeTest, OneFullScreenAtATime) {
    Install();
    Arrivals video, inter;
    JSBridge::showVideo(HoppedProxy(video));
    // The first result arrives when the video opens, so from here on the screen is taken.
    ASSERT_TRUE(FramesUntil([&] { return video.Count() == 1; }));
    JSBridge::showInter(HoppedProxy(inter));
    PlayOut();
    EXPECT_EQ(video.Labels(), (Labels{"2", "1", "3"}));
    EXPECT_EQ(inter.Labels(), (Labels{"0"})) << "refused while the video is on screen";

    Arrivals after;
    JSBridge::showInter(HoppedProxy(after));
    PlayOut();
    EXPECT_EQ(after.Labels(), (Labels{"2", "1", "3"})) << "the screen is free again after Close";
}

TEST_F(PublisherBridgeTest, HideInterClosesAPlayingInterstitialOnly) {
    Install();
    Arrivals inter;
    JSBridge::showInter(HoppedProxy(inter));
    ASSERT_TRUE(FramesUntil([&] { return inter.Count() == 1; }));
    JSBridge::hideInter();
    PlayOut();
    // Hiding ends the report with 3 and no 1: an interstitial cut short does not count as a
    // success.
    EXPECT_EQ(inter.Labels(), (Labels{"2", "3"}));
    EXPECT_EQ(engine::Platform::Service().Screen().State().overlay, OverlayKind::None);

    Arrivals video;
    JSBridge::showVideo(HoppedProxy(video));
    ASSERT_TRUE(FramesUntil([&] { return video.Count() == 1; }));
    // The video is not an interstitial, so this call must leave it playing to its full report.
    JSBridge::hideInter();
    PlayOut();
    EXPECT_EQ(video.Labels(), (Labels{"2", "1", "3"}));
}

TEST_F(PublisherBridgeTest, AClickComesWhileTheVideoPlays) {
    engine::PlatformOptions options = FrameOptions();
    // A rate of 1 makes the click certain, so its code 4 can be expected at a fixed place, between
    // the opening and the success.
    options.clickRate = 1;
    Install(options);
    Arrivals arrivals;
    JSBridge::showVideo(HoppedProxy(arrivals));
    PlayOut();
    EXPECT_EQ(arrivals.Labels(), (Labels{"2", "4", "1", "3"}));
}

TEST_F(PublisherBridgeTest, TheScreenShowsTheVideoWithItsCountdown) {
    auto& platform = Install();
    Arrivals arrivals;
    JSBridge::showVideo(HoppedProxy(arrivals));
    engine::AdScreenState state;
    platform.Screen().Read(state);
    EXPECT_EQ(state.overlay, OverlayKind::None) << "nothing on screen during the latency";

    ASSERT_TRUE(FramesUntil([&] { return arrivals.Count() == 1; }));
    platform.Screen().Read(state);
    EXPECT_EQ(state.overlay, OverlayKind::RewardedVideo);
    EXPECT_TRUE(state.IsShowingVideo());
    // In its opening frame the video still has its full length left.
    EXPECT_NEAR(state.secondsLeft, 0.99f, 1e-4f);

    // Thirty frames take 0.5 s off the countdown: 0.99 - 0.5 = 0.49.
    Frames(30);
    platform.Screen().Read(state);
    EXPECT_NEAR(state.secondsLeft, 0.49f, 1e-3f);

    ASSERT_TRUE(FramesUntil([&] { return arrivals.Count() == 3; }));
    platform.Screen().Read(state);
    EXPECT_EQ(state.overlay, OverlayKind::None);
    EXPECT_FALSE(state.IsShowingVideo());
    EXPECT_EQ(state.secondsLeft, 0.0f);
}

TEST_F(PublisherBridgeTest, BannerAndPagesShowOnTheScreen) {
    auto& platform = Install();
    Arrivals banner;
    JSBridge::showBanner(HoppedProxy(banner));
    // A successful banner sends two results and stays up, so there is no third to wait for.
    ASSERT_TRUE(FramesUntil([&] { return banner.Count() == 2; }));
    EXPECT_TRUE(platform.Screen().State().bridgeBanner);
    JSBridge::hideBanner();
    Frames(1);
    EXPECT_FALSE(platform.Screen().State().bridgeBanner);

    const struct {
        void (*call)();
        BridgeMethod method;
        OverlayKind page;
    } pages[] = {
        {&JSBridge::showPrivacy, BridgeMethod::ShowPrivacy, OverlayKind::PrivacyPage},
        {&JSBridge::jumpLeisureSubject, BridgeMethod::JumpLeisureSubject, OverlayKind::MoreGamesPage},
    };
    for (const auto& p : pages) {
        p.call();
        // Fifteen frames (0.25 s) see the page open, and the sixty after that (one second) see it
        // close with no call to hide it.
        Frames(15);
        EXPECT_EQ(platform.Screen().State().overlay, p.page);
        EXPECT_FALSE(platform.Screen().State().IsShowingVideo());
        Frames(60);
        EXPECT_EQ(platform.Screen().State().overlay, OverlayKind::None);
        EXPECT_EQ(platform.Bridge().CallCount(p.method), 1u);
    }
}

TEST_F(PublisherBridgeTest, PlatformClassReachesTheBridgeByNameOrSaysWhyNot) {
    Install();
    const engine::PlatformClass jc(JSBridge::kClassName);
    ASSERT_TRUE(jc.IsValid());
    Arrivals arrivals;
    EXPECT_TRUE(jc.CallStatic("showVideo", HoppedProxy(arrivals)));
    PlayOut();
    EXPECT_EQ(arrivals.Labels(), (Labels{"2", "1", "3"}));
    EXPECT_TRUE(jc.CallStatic("hideBanner"));
    EXPECT_TRUE(Log().Captured().empty());

    const struct {
        const char* className;
        const char* method;
        bool withCallback;
        const char* error;
    } bad[] = {
        {"com.qk.mini_game.JSBridge", "showVidoe", true, "has no static method \"showVidoe\""},
        {"com.qk.mini_game.JSBridge", "hideBanner", true, "takes no argument"},
        {"com.qk.mini_game.JSBridge", "showVideo", false, "takes a com.qk.Interface.NativeCallback argument"},
        {"com.qk.Other", "showVideo", true, "no platform class named \"com.qk.Other\""},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.method);
        // Clears the row before, so that exactly one captured entry belongs to this call.
        Log().ClearCapture();
        Arrivals none;
        const engine::PlatformClass handle(b.className);
        const bool reached = b.withCallback ? handle.CallStatic(b.method, HoppedProxy(none)) : handle.CallStatic(b.method);
        EXPECT_FALSE(reached);
        ASSERT_EQ(Log().Captured().size(), 1u);
        EXPECT_EQ(Log().Captured()[0].level, engine::LogLevel::Error);
        EXPECT_NE(Log().Captured()[0].text.find(b.error), std::string::npos) << Log().Captured()[0].text;
        // Besides the reason, the message must hold the full "class.method" name, so a misspelt
        // call can be found from the log.
        EXPECT_NE(Log().Captured()[0].text.find(std::string(b.className) + "." + b.method), std::string::npos);
        PlayOut();
        EXPECT_EQ(none.Count(), 0u);
    }
    // The one counted call is the good one at the top; the rows that named showVideo wrongly were
    // turned away before the bridge counted them.
    EXPECT_EQ(engine::Platform::Service().Bridge().CallCount(BridgeMethod::ShowVideo), 1u);
}

}  // namespace
}  // namespace platformtest
