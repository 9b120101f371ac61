// What the player does to the stand-ins' overlays and what a platform that never answers does:
// closing a full-screen video early frees the screen at once and ends the show without its
// reward; the silent policy answers no show and no load. Also where the overlays sit, and the
// local clock tests set.

#include <gtest/gtest.h>

#include "engine/platform/AdOverlayLayout.h"
#include "engine/platform/JSBridge.h"
#include "engine/platform/LocalClock.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace platformtest {
namespace {

using engine::AdPolicy;
using engine::BridgeMethod;
using engine::OverlayKind;
using Labels = std::vector<std::string>;

class AdScreenDismissTest : public PlatformFixture {
protected:
    // Runs frames until the main-thread callback has stored the ad. The expectation here does not
    // stop the test, so a null result reaches the caller, which asserts on it before use.
    std::shared_ptr<engine::RewardedAd> LoadRewarded() {
        std::shared_ptr<engine::RewardedAd> loaded;
        engine::RewardedAd::Load("unit", {}, engine::OnMainThread<engine::RewardedAd::LoadCallback>(
                                                 [&](std::shared_ptr<engine::RewardedAd> ad, auto) { loaded = ad; }));
        EXPECT_TRUE(FramesUntil([&] { return loaded != nullptr; }));
        return loaded;
    }
    // Subscribes before Show so that the first event is not missed. Failure has its own label, so
    // an unexpected one breaks the comparison of labels. The callbacks hold `arrivals` by
    // reference, so it has to outlive the frames that deliver them.
    void WatchRewarded(engine::RewardedAd& ad, Arrivals& arrivals) {
        auto note = [&arrivals](const char* what) {
            return engine::OnMainThread<std::function<void()>>([&arrivals, what] { arrivals.Add(what); });
        };
        ad.OnOpenedEvent.Subscribe(this, note("opened"));
        ad.OnClosedEvent.Subscribe(this, note("closed"));
        ad.OnFailedToOpenEvent.Subscribe(
            this, engine::OnMainThread<std::function<void(engine::AdError)>>([&](engine::AdError) { arrivals.Add("failed"); }));
        ad.Show(engine::OnMainThread<std::function<void(engine::Reward)>>([&](engine::Reward) { arrivals.Add("reward"); }));
    }
};

TEST_F(AdScreenDismissTest, ClosingABridgeVideoEarlyEndsItWithoutSuccess) {
    engine::PlatformService& platform = Install();
    EXPECT_FALSE(platform.Screen().Dismiss()) << "nothing on screen to close";
    Arrivals arrivals;
    platform.Bridge().Call(BridgeMethod::ShowVideo, HoppedProxy(arrivals));
    // Waits for the first report, by which time the video is up and there is something to close.
    ASSERT_TRUE(FramesUntil([&] { return arrivals.Count() == 1; }));
    ASSERT_EQ(platform.Screen().State().overlay, OverlayKind::RewardedVideo);
    EXPECT_TRUE(platform.Screen().Dismiss());
    EXPECT_FALSE(platform.Screen().IsBusy()) << "free at once";
    // 120 frames are 2 s, well past frame 75 where the whole video would have ended, so a late
    // success would still be caught.
    Frames(120);
    // A video played to its end reports 2, 1, 3 (see MainThreadGateTest); closing it early leaves
    // out the 1.
    EXPECT_EQ(arrivals.Labels(), (Labels{"2", "3"}));
    EXPECT_TRUE(arrivals.AllOn(mainThread));
}

TEST_F(AdScreenDismissTest, ClosingARewardedAdEarlyClosesItOnceWithoutTheReward) {
    engine::PlatformService& platform = Install();
    std::shared_ptr<engine::RewardedAd> ad = LoadRewarded();
    ASSERT_TRUE(ad);
    Arrivals arrivals;
    WatchRewarded(*ad, arrivals);
    ASSERT_TRUE(FramesUntil([&] { return arrivals.Count() == 1; }));
    ASSERT_EQ(platform.Screen().State().overlay, OverlayKind::RewardedVideo);
    EXPECT_TRUE(platform.Screen().Dismiss());
    Frames(120);
    // Comparing the whole list also rules out a second close and a failure.
    EXPECT_EQ(arrivals.Labels(), (Labels{"opened", "closed"}));
    EXPECT_FALSE(platform.Screen().IsBusy());
}

TEST_F(AdScreenDismissTest, TheSilentPolicyAnswersNoShowAndNoLoad) {
    engine::PlatformService& platform = Install();
    std::shared_ptr<engine::RewardedAd> ad = LoadRewarded();
    ASSERT_TRUE(ad);
    // The ad comes from the succeeding policy, because a silent load would hand none over; the
    // second Install then switches the policy.
    Install(FrameOptions(AdPolicy::Silent));
    Arrivals arrivals;
    WatchRewarded(*ad, arrivals);
    for (BridgeMethod method : {BridgeMethod::ShowVideo, BridgeMethod::ShowInter, BridgeMethod::ShowBanner})
        platform.Bridge().Call(method, HoppedProxy(arrivals));
    engine::InterstitialAd::Load("unit", {}, engine::OnMainThread<engine::InterstitialAd::LoadCallback>(
                                                 [&](auto, auto) { arrivals.Add("interstitial load"); }));
    auto banner = engine::BannerView::Create("unit", engine::AdSize::Banner(), engine::AdPosition::Bottom);
    banner->OnLoadedEvent.Subscribe(this, engine::OnMainThread<std::function<void()>>([&] { arrivals.Add("banner"); }));
    // Both load results add the same label, since either one would be an answer.
    banner->OnLoadFailedEvent.Subscribe(
        this, engine::OnMainThread<std::function<void(engine::AdError)>>([&](engine::AdError) { arrivals.Add("banner"); }));
    banner->LoadAd({});
    // 4 s, against 1.23 s for latency and video together.
    Frames(240);
    EXPECT_EQ(arrivals.Labels(), Labels{});
    const engine::AdScreenState screen = platform.Screen().State();
    EXPECT_EQ(screen.overlay, OverlayKind::None);
    EXPECT_FALSE(screen.bridgeBanner);
    EXPECT_TRUE(screen.banners.empty());
}

// Positions are in pixels with y growing upwards: the top corner has the large y and a bottom
// banner starts at 0.
TEST(AdOverlayLayoutTest, TheCloseButtonIsInTheTopRightCornerAndBannersSpanTheirEdge) {
    const glm::vec2 screen(1080, 1920);
    const engine::OverlayRect close = engine::AdOverlayLayout::CloseButton(screen);
    EXPECT_GT(close.min.x, screen.x * 0.75f);
    EXPECT_GT(close.min.y, screen.y * 0.85f);
    EXPECT_LE(close.max.x, screen.x);
    EXPECT_LE(close.max.y, screen.y);
    EXPECT_TRUE(close.Contains((close.min + close.max) * 0.5f));
    EXPECT_FALSE(close.Contains(screen * 0.5f));

    const engine::AdSize strip =
        engine::AdSize::AnchoredAdaptive(engine::ScreenOrientation::Landscape, engine::AdSize::kFullWidth);
    const engine::OverlayRect bottom = engine::AdOverlayLayout::Banner(screen, strip, engine::AdPosition::Bottom);
    EXPECT_EQ(bottom.min, glm::vec2(0, 0));
    EXPECT_EQ(bottom.max, glm::vec2(1080, 32 * 3));  // 32 units on a screen 360 units wide
    const engine::OverlayRect top = engine::AdOverlayLayout::Banner(screen, engine::AdSize::Banner(), engine::AdPosition::Top);
    // 1080 / 360 gives 3 pixels per unit. The banner is 960 x 150 pixels, or 320 x 50 units, and
    // is centred: (1080 - 960) / 2 = 60 on either side.
    EXPECT_EQ(top.min, glm::vec2(60, 1920 - 150));
    EXPECT_EQ(top.max, glm::vec2(1020, 1920));
}

TEST(LocalClockTest, FollowsTheSystemClockUntilSetThenMovesOnlyWhenTold) {
    engine::LocalClock clock;
    // Taken first, so a clock that follows the system reads the same time or a later one.
    const auto before = std::chrono::system_clock::now();
    EXPECT_GE(clock.Now(), before);
    EXPECT_FALSE(clock.IsSet());
    const std::chrono::system_clock::time_point noon(std::chrono::hours(24 * 20000 + 12));
    clock.Set(noon);
    EXPECT_EQ(clock.Now(), noon);
    // Exact equality holds only because a set clock stands still between calls; 239 minutes take
    // it from 12:00 to 15:59.
    clock.Advance(std::chrono::minutes(239));
    EXPECT_EQ(clock.Now(), noon + std::chrono::minutes(239));
}

}  // namespace
}  // namespace platformtest
