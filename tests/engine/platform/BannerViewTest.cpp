/*
 * Follows a banner view through loading, showing, hiding, clicking, failing and destruction, and
 * checks the adaptive banner heights. The fixture's tests install the platform first, let Watched
 * create a view whose events are noted as labels, then call LoadAd and run frames. What happened
 * is read in two places: the ordered labels for the events and the screen's banner slots for what
 * is visible. Load results need frames to arrive, while Hide, Show and Destroy change the slots at
 * once.
 */
#include <gtest/gtest.h>

#include "engine/platform/BannerView.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace platformtest {
namespace {

using engine::AdError;
using engine::AdPolicy;
using engine::AdPosition;
using engine::AdSize;
using engine::BannerView;
using Labels = std::vector<std::string>;

class BannerViewTest : public PlatformFixture {
protected:
    // Notes seven events under `this` as the key but starts no load. Each handler hops to the main
    // thread and holds `arrivals` by reference. A failure's label carries its code, so a test can
    // tell the causes apart.
    std::shared_ptr<BannerView> Watched(Arrivals& arrivals, AdPosition position = AdPosition::Bottom) {
        auto banner = BannerView::Create("banner-unit", AdSize::Banner(), position);
        auto note = [&arrivals](const char* what) {
            return engine::OnMainThread<std::function<void()>>([&arrivals, what] { arrivals.Add(what); });
        };
        banner->OnLoadedEvent.Subscribe(this, note("loaded"));
        banner->OnImpressionEvent.Subscribe(this, note("impression"));
        banner->OnClickedEvent.Subscribe(this, note("clicked"));
        banner->OnOpenedEvent.Subscribe(this, note("opened"));
        banner->OnClosedEvent.Subscribe(this, note("closed"));
        banner->OnPaidEvent.Subscribe(this, engine::OnMainThread<std::function<void(engine::AdValue)>>(
                                                [&arrivals](engine::AdValue) { arrivals.Add("paid"); }));
        banner->OnLoadFailedEvent.Subscribe(this, engine::OnMainThread<std::function<void(AdError)>>(
                                                      [&arrivals](AdError error) {
                                                          arrivals.Add("failed " + std::to_string(error.code));
                                                      }));
        return banner;
    }
    // Asks for the current service on each call, so it stays right after a test installs again.
    std::vector<engine::BannerSlot> Slots() { return engine::Platform::Service().Screen().State().banners; }
    // 2 s of frames: the load arrives in frame 15, which leaves time for the events that follow
    // it.
    void PlayOut() { Frames(120); }
};

TEST_F(BannerViewTest, ALoadedBannerIsOnScreenWhereItWasPlaced) {
    Install();
    Arrivals arrivals;
    auto banner = Watched(arrivals, AdPosition::Top);
    banner->LoadAd(engine::AdRequest().AddKeyword("runner"));
    EXPECT_TRUE(Slots().empty()) << "nothing to show before the ad arrives";
    PlayOut();
    EXPECT_EQ(arrivals.Labels(), (Labels{"loaded", "impression", "paid"}));
    EXPECT_TRUE(banner->IsLoaded());
    EXPECT_TRUE(banner->IsVisible());
    EXPECT_EQ(banner->GetResponseInfo().unitId, "banner-unit");
    EXPECT_EQ(banner->GetResponseInfo().keywords, (std::vector<std::string>{"runner"}));
    const auto slots = Slots();
    ASSERT_EQ(slots.size(), 1u);
    EXPECT_EQ(slots[0].position, AdPosition::Top);
    EXPECT_EQ(slots[0].size, AdSize::Banner());
}

TEST_F(BannerViewTest, HideShowAndDestroy) {
    Install();
    Arrivals arrivals;
    auto banner = Watched(arrivals);
    banner->LoadAd({});
    PlayOut();
    banner->Hide();
    EXPECT_FALSE(banner->IsVisible());
    EXPECT_TRUE(Slots().empty());
    // No LoadAd and no frame in between: the loaded ad survives hiding and returns at once.
    banner->Show();
    EXPECT_EQ(Slots().size(), 1u);

    banner->Destroy();
    EXPECT_TRUE(banner->IsDestroyed());
    EXPECT_FALSE(banner->IsLoaded());
    EXPECT_TRUE(Slots().empty());
    // Counted after Destroy, so that only events from the calls below would change it.
    const size_t before = arrivals.Count();
    banner->LoadAd({});
    banner->Show();
    PlayOut();
    EXPECT_EQ(arrivals.Count(), before) << "a destroyed view loads nothing";
    EXPECT_TRUE(Slots().empty());
}

TEST_F(BannerViewTest, HiddenBeforeItsLoadItStaysOffScreenWithoutAnImpression) {
    Install();
    Arrivals arrivals;
    auto banner = Watched(arrivals);
    banner->Hide();
    banner->LoadAd({});
    PlayOut();
    // An impression is tied to being on screen, and no payment is reported without one.
    EXPECT_EQ(arrivals.Labels(), (Labels{"loaded"}));
    EXPECT_TRUE(banner->IsLoaded());
    EXPECT_TRUE(Slots().empty());
}

TEST_F(BannerViewTest, DestroyedDuringItsLoadItReportsNothing) {
    Install();
    Arrivals arrivals;
    auto banner = Watched(arrivals);
    banner->LoadAd({});
    // 5 frames are about 0.08 s, short of the 0.24 s latency, so the load is still under way.
    Frames(5);
    banner->Destroy();
    PlayOut();
    EXPECT_EQ(arrivals.Count(), 0u);
    EXPECT_TRUE(Slots().empty());
}

TEST_F(BannerViewTest, FailedLoadsSayWhy) {
    // Each row leaves the other cause out: a failing policy with full fill gives Network, a
    // succeeding one with no fill gives NoFill.
    const struct {
        AdPolicy policy;
        float fillRate;
        engine::AdErrorCode error;
    } cases[] = {
        {AdPolicy::Fail, 1, engine::AdErrorCode::Network},
        {AdPolicy::Succeed, 0, engine::AdErrorCode::NoFill},
    };
    for (const auto& c : cases) {
        engine::PlatformOptions options = FrameOptions(c.policy);
        options.fillRate = c.fillRate;
        Install(options);
        Arrivals arrivals;
        auto banner = Watched(arrivals);
        banner->LoadAd({});
        PlayOut();
        EXPECT_EQ(arrivals.Labels(), (Labels{"failed " + std::to_string(int(c.error))}));
        EXPECT_FALSE(banner->IsLoaded());
        EXPECT_TRUE(Slots().empty());
    }
}

TEST_F(BannerViewTest, LoadingAgainReusesTheView) {
    Install();
    Arrivals arrivals;
    auto banner = Watched(arrivals);
    banner->LoadAd({});
    PlayOut();
    const std::string firstResponse = banner->GetResponseInfo().responseId;
    banner->LoadAd({});
    PlayOut();
    EXPECT_EQ(arrivals.Labels(), (Labels{"loaded", "impression", "paid", "loaded", "impression", "paid"}));
    EXPECT_EQ(Slots().size(), 1u);
    // A new id proves that the second load brought a new response, though the view and its single
    // slot stayed.
    EXPECT_NE(banner->GetResponseInfo().responseId, firstResponse);
}

TEST_F(BannerViewTest, AClickOpensAndClosesItsPage) {
    engine::PlatformOptions options = FrameOptions();
    options.clickRate = 1;
    Install(options);
    Arrivals arrivals;
    auto banner = Watched(arrivals);
    banner->LoadAd({});
    PlayOut();
    EXPECT_EQ(arrivals.Labels(), (Labels{"loaded", "impression", "paid", "clicked", "opened", "closed"}));
}

TEST(AdSizeTest, AnchoredAdaptiveHeightFollowsTheWidth) {
    using engine::ScreenOrientation;
    // The rows fit 15 percent of the width in portrait and 10 percent in landscape, then limits:
    // 400 gives 60, 200 gives 30 and is raised to 50, 1000 gives 150 and is cut to 90. In
    // landscape 200 gives 20, raised to 32. Full width gets the lowest height of its orientation.
    const struct {
        ScreenOrientation orientation;
        int width;
        AdSize expected;
    } cases[] = {
        {ScreenOrientation::Portrait, 400, {400, 60}},
        {ScreenOrientation::Portrait, 200, {200, 50}},    // never below 50
        {ScreenOrientation::Portrait, 1000, {1000, 90}},  // never above 90
        {ScreenOrientation::Landscape, 540, {540, 54}},
        {ScreenOrientation::Landscape, 200, {200, 32}},
        {ScreenOrientation::Landscape, AdSize::kFullWidth, {AdSize::kFullWidth, 32}},
        {ScreenOrientation::Portrait, AdSize::kFullWidth, {AdSize::kFullWidth, 50}},
    };
    for (const auto& c : cases) {
        const AdSize size = AdSize::AnchoredAdaptive(c.orientation, c.width);
        EXPECT_EQ(size.width, c.expected.width) << c.width;
        EXPECT_EQ(size.height, c.expected.height) << c.width;
    }
}

}  // namespace
}  // namespace platformtest
