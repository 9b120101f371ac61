/*
 * Destroys engines with platform work still pending and checks that captured objects are released
 * and that kept ads do nothing. The engine lives in an inner scope, while counters and weak
 * pointers live outside it, so they can be read after its destruction. Weak pointers show that a
 * callback was freed without keeping it alive themselves. The tests cover requests that are far
 * from due, requests answered around teardown, and ads that outlive their engine.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/BannerView.h"
#include "engine/platform/JSBridge.h"
#include "engine/platform/MobileAds.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace platformtest {
namespace {

// Destroying an engine while its stand-ins have requests in flight: the threads are joined,
// reports not yet made are dropped with everything they hold, and nothing runs afterwards.

struct Counting final : engine::PlatformCallbackReceiver {
    // Atomic because a receiver passed without a hop is called on the SDK's thread.
    std::atomic<int>& calls;
    explicit Counting(std::atomic<int>& c) : calls(c) {}
    void onResult(int) override { ++calls; }
};

TEST(PlatformShutdownTest, ReportsNotYetMadeAreDroppedWithWhatTheyHold) {
    std::atomic<int> calls{0};
    std::weak_ptr<engine::PlatformCallbackReceiver> proxy;
    std::weak_ptr<int> loadCapture;
    std::weak_ptr<int> eventCapture;
    {
        engine::Engine engine({.seed = 0, .echoLog = false});
        engine::PlatformOptions options = RealOptions();
        options.latencySeconds = 600;  // far beyond the test
        engine::Platform::Install(engine, options);

        auto direct = std::make_shared<Counting>(calls);
        proxy = direct;
        engine::JSBridge::showVideo(direct);
        engine::JSBridge::showInter(engine::OnMainThread(direct));
        // From here on the test holds no reference of its own, so only the pending requests keep
        // the receiver alive.
        direct.reset();

        auto held = std::make_shared<int>(0);
        loadCapture = held;
        // Captured by value: the shared pointer is freed only when the callback itself is
        // destroyed.
        engine::RewardedAd::Load("unit", {}, [held, &calls](auto, auto) { ++calls; });
        held.reset();

        auto notified = std::make_shared<int>(0);
        eventCapture = notified;
        // No state change is made in this test, so the handler does not run; its capture has to go
        // with the subscription.
        engine::AppStateNotifier::Current().OnAppStateChangedEvent.Subscribe(
            &calls, engine::OnMainThread<std::function<void(engine::AppState)>>(
                        [notified, &calls](engine::AppState) { ++calls; }));
        notified.reset();
        engine.RunFrames(3);
        EXPECT_EQ(calls.load(), 0);
    }
    EXPECT_EQ(calls.load(), 0);
    EXPECT_TRUE(proxy.expired());
    EXPECT_TRUE(loadCapture.expired());
    EXPECT_TRUE(eventCapture.expired());
}

TEST(PlatformShutdownTest, DestroyingTheEngineWhileReportsPourIn) {
    // Both clocks are tried: the real one reports on its own, the frame one needs the frames run
    // in the loop.
    for (const engine::PlatformClockMode mode : {engine::PlatformClockMode::Real, engine::PlatformClockMode::Frame}) {
        std::atomic<int> calls{0};
        // Overwritten on each pass, so the check below concerns the last of the 200 receivers.
        std::weak_ptr<engine::PlatformCallbackReceiver> anyProxy;
        {
            engine::Engine engine({.seed = 0, .echoLog = false});
            engine::PlatformOptions options = RealOptions(engine::AdPolicy::Random);
            options.clock = mode;
            options.latencySeconds = 0;
            options.videoSeconds = 0.001f;
            options.fillRate = 0.7f;
            engine::Platform::Install(engine, options);
            for (int i = 0; i < 200; ++i) {
                auto proxy = std::make_shared<Counting>(calls);
                anyProxy = proxy;
                engine::JSBridge::showVideo(i % 2 ? engine::OnMainThread(proxy) : proxy);
                engine::InterstitialAd::Load("unit", {}, [&calls](std::shared_ptr<engine::InterstitialAd> ad, auto) {
                    ++calls;
                    if (ad) ad->Show();  // more work for the SDK thread while it is being stopped
                });
                engine::AppStateNotifier::Current().Notify(i % 2 ? engine::AppState::Background
                                                                 : engine::AppState::Foreground);
                // Four frames, at i = 0, 50, 100 and 150, so some hopped reports can run while
                // later ones may still be queued at the end.
                if (i % 50 == 0) engine.RunFrame();
            }
        }
        // How many reports got through depends on timing, so no number is expected.
        const int after = calls.load();
        EXPECT_TRUE(anyProxy.expired());
        EXPECT_EQ(calls.load(), after);
    }
}

TEST(PlatformShutdownTest, AdsKeptPastTheirEngineAreInert) {
    std::shared_ptr<engine::InterstitialAd> kept;
    std::shared_ptr<engine::BannerView> banner;
    {
        engine::Engine engine({.seed = 0, .echoLog = false});
        engine::Platform::Install(engine, FrameOptions());
        engine::InterstitialAd::Load("unit", {}, engine::OnMainThread<engine::InterstitialAd::LoadCallback>(
                                                     [&kept](auto ad, auto) { kept = ad; }));
        banner = engine::BannerView::Create("banner", engine::AdSize::Banner(), engine::AdPosition::Bottom);
        engine.RunFrames(20);
        ASSERT_TRUE(kept);
        EXPECT_TRUE(kept->CanShowAd());
    }
    EXPECT_FALSE(kept->CanShowAd());
    int events = 0;
    // Subscribed without a hop, so an event would count at once; not even a failure to open may be
    // reported.
    kept->OnOpenedEvent.Subscribe(&events, [&events] { ++events; });
    kept->OnFailedToOpenEvent.Subscribe(&events, [&events](engine::AdError) { ++events; });
    kept->Show();
    kept->Destroy();
    banner->LoadAd({});
    banner->Show();
    banner->Destroy();
    EXPECT_EQ(events, 0);
}

}  // namespace
}  // namespace platformtest
