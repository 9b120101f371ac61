/*
 * Loads, shows and destroys interstitial, rewarded and app-open ads, and compares the callbacks
 * and events that come back with expected lists of labels. The installed options (policy, fill
 * rate, click rate, seed) decide the outcomes. The usual path is to install, load an ad while
 * running frames, subscribe to its events, show it and run more frames, with Arrivals collecting a
 * label for each report. Subscribing comes before showing, so that no event is missed. Reports are
 * mostly passed on to the main thread and need frames to arrive; one test takes them directly on
 * the SDK's worker thread instead.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/JSBridge.h"
#include "engine/platform/MobileAds.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace platformtest {
namespace {

using engine::AdError;
using engine::AdErrorCode;
using engine::AdPolicy;
using engine::AdRequest;
using engine::FullScreenAd;
using Labels = std::vector<std::string>;
using Format = FullScreenAd::Format;

class AdNetworkTest : public PlatformFixture {
protected:
    struct LoadResult {
        std::shared_ptr<FullScreenAd> ad;
        std::optional<AdError> error;
        // Kept apart from ad and error, which are both empty before the answer and would also be
        // after an answer that carried neither.
        bool arrived = false;
    };

    // Loads through the static Load of `format`, hopping to the main thread like game code.
    void Load(Format format, LoadResult& out, const std::string& unit = "unit-1",
              const AdRequest& request = AdRequest().AddKeyword("runner")) {
        // Generic because the formats hand over different pointer types, all of which convert to
        // shared_ptr<FullScreenAd>. It holds out by reference, so the LoadResult must live until
        // the callback has run.
        auto store = [&out](auto ad, std::optional<AdError> error) {
            out.ad = ad;
            out.error = error;
            out.arrived = true;
        };
        // Load is a static function of each ad class, so a format known only at run time has to be
        // mapped by hand. A new format needs a case here and in Show.
        switch (format) {
            case Format::Interstitial:
                engine::InterstitialAd::Load(unit, request,
                                             engine::OnMainThread<engine::InterstitialAd::LoadCallback>(store));
                break;
            case Format::Rewarded:
                engine::RewardedAd::Load(unit, request, engine::OnMainThread<engine::RewardedAd::LoadCallback>(store));
                break;
            case Format::AppOpen:
                engine::AppOpenAd::Load(unit, engine::ScreenOrientation::Portrait, request,
                                        engine::OnMainThread<engine::AppOpenAd::LoadCallback>(store));
                break;
        }
    }
    std::shared_ptr<FullScreenAd> Loaded(Format format) {
        LoadResult result;
        Load(format, result);
        // The callback waits for the main thread, so frames must run here. The checks are EXPECT
        // because gtest's ASSERT macros cannot be used in a function that returns a value; after a
        // failed load the caller gets null.
        EXPECT_TRUE(FramesUntil([&] { return result.arrived; }));
        EXPECT_TRUE(result.ad) << (result.error ? result.error->ToString() : "no error either");
        return result.ad;
    }

    // Notes every event of `ad` on the main thread.
    void Watch(FullScreenAd& ad, Arrivals& arrivals) {
        // Builds a main-thread callback that adds one fixed label. The pointer what is copied,
        // which is fine for string literals; arrivals is held by reference and must outlive the
        // reports.
        auto note = [&arrivals](const char* what) {
            return engine::OnMainThread<std::function<void()>>([&arrivals, what] { arrivals.Add(what); });
        };
        // The fixture serves as the subscriber key, the same one that Unsubscribe takes.
        ad.OnOpenedEvent.Subscribe(this, note("opened"));
        ad.OnImpressionEvent.Subscribe(this, note("impression"));
        ad.OnClickedEvent.Subscribe(this, note("clicked"));
        ad.OnClosedEvent.Subscribe(this, note("closed"));
        ad.OnPaidEvent.Subscribe(this, engine::OnMainThread<std::function<void(engine::AdValue)>>(
                                           [&arrivals](engine::AdValue value) {
                                               // An amount of 0 becomes "paid nothing", so the
                                               // lists that expect "paid USD" also check that the
                                               // value is positive.
                                               arrivals.Add(value.valueMicros > 0 ? "paid " + value.currencyCode
                                                                                  : "paid nothing");
                                           }));
        ad.OnFailedToOpenEvent.Subscribe(this, engine::OnMainThread<std::function<void(AdError)>>(
                                                   [&arrivals](AdError error) {
                                                       // The numeric code is kept in the label, so tests
                                                       // can tell reasons apart, such as a used ad from a
                                                       // busy screen.
                                                       arrivals.Add("failed " + std::to_string(error.code));
                                                   }));
    }
    void Show(FullScreenAd& ad, Arrivals& arrivals) {
        // Show is not common to the formats: the rewarded one takes a callback for the reward,
        // hence the casts. An amount of 10 coins is noted as "reward coins 10".
        if (auto* rewarded = dynamic_cast<engine::RewardedAd*>(&ad)) {
            rewarded->Show(engine::OnMainThread<std::function<void(engine::Reward)>>([&arrivals](engine::Reward reward) {
                arrivals.Add("reward " + reward.type + " " + std::to_string(int(reward.amount)));
            }));
        } else if (auto* inter = dynamic_cast<engine::InterstitialAd*>(&ad)) {
            inter->Show();
        } else {
            // A reference cast throws std::bad_cast for an unknown type, so a format missing here
            // fails loudly.
            dynamic_cast<engine::AppOpenAd&>(ad).Show();
        }
    }
    // A fixed number of frames, which must outlast a whole show; reports arriving later would be
    // missing from the lists compared afterwards.
    void PlayOut() { Frames(120); }
};

TEST_F(AdNetworkTest, InitializationCompletesOnceForEveryCall) {
    Install();
    Arrivals arrivals;
    // The second call is made while the first is still pending, and both callbacks must be
    // answered.
    for (int i = 0; i < 2; ++i)
        engine::MobileAds::Initialize(engine::OnMainThread<engine::AdNetwork::InitializeCallback>(
            [&arrivals](engine::InitializationStatus status) { arrivals.Add(status.ready ? "ready" : "not ready"); }));
    // No frame has run yet, so initialization must not finish inside the call.
    EXPECT_FALSE(engine::MobileAds::IsInitialized());
    PlayOut();
    EXPECT_EQ(arrivals.Labels(), (Labels{"ready", "ready"}));
    EXPECT_TRUE(engine::MobileAds::IsInitialized());
}

TEST_F(AdNetworkTest, LoadsFillOrFailByPolicyFillRateAndUnit) {
    // Close affects showing and still fills. Fail gives Network even at fill rate 1, fill rate 0
    // gives NoFill under a policy that succeeds, and an empty unit is refused whatever the rate.
    const struct {
        AdPolicy policy;
        float fillRate;
        const char* unit;
        std::optional<AdErrorCode> error;
    } cases[] = {
        {AdPolicy::Succeed, 1, "unit-1", std::nullopt},
        {AdPolicy::Close, 1, "unit-1", std::nullopt},
        {AdPolicy::Fail, 1, "unit-1", AdErrorCode::Network},
        {AdPolicy::Succeed, 0, "unit-1", AdErrorCode::NoFill},
        {AdPolicy::Succeed, 1, "", AdErrorCode::InvalidRequest},
    };
    Install();
    for (const Format format : {Format::Interstitial, Format::Rewarded, Format::AppOpen}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(int(format)) + " " + std::string(engine::AdPolicyName(c.policy)) + " fill " +
                         std::to_string(c.fillRate) + " unit '" + c.unit + "'");
            engine::PlatformOptions options = FrameOptions(c.policy);
            options.fillRate = c.fillRate;
            // Installing again replaces the options for the loads that follow.
            engine::Platform::Install(World(), options);
            LoadResult result;
            Load(format, result, c.unit);
            // 14 frames without an answer and one more with it pin the latency to exactly 15
            // frames, for successes and failures alike. A change to the latency or to the hop onto
            // the main thread shows here.
            Frames(14);
            EXPECT_FALSE(result.arrived) << "answered before the latency";
            Frames(1);
            ASSERT_TRUE(result.arrived);
            if (c.error) {
                EXPECT_FALSE(result.ad);
                ASSERT_TRUE(result.error);
                EXPECT_EQ(result.error->Code(), *c.error);
                EXPECT_FALSE(result.error->message.empty());
                // rfind with start position 0 can match only at the beginning, so a result of 0
                // means the text starts with this prefix.
                EXPECT_EQ(result.error->ToString().rfind("Code: " + std::to_string(int(*c.error)) + ", ", 0), 0u)
                    << result.error->ToString();
            } else {
                ASSERT_TRUE(result.ad);
                EXPECT_FALSE(result.error);
                EXPECT_EQ(result.ad->GetFormat(), format);
                EXPECT_TRUE(result.ad->CanShowAd());
                const engine::ResponseInfo& info = result.ad->GetResponseInfo();
                EXPECT_EQ(info.unitId, "unit-1");
                // The keyword comes from the default request of the fixture's Load, so this shows
                // the request reaching the ad's response info.
                EXPECT_EQ(info.keywords, (std::vector<std::string>{"runner"}));
                EXPECT_NE(info.ToString().find("Ad unit: unit-1"), std::string::npos) << info.ToString();
            }
        }
    }
}

TEST_F(AdNetworkTest, ShowsReportTheirEventsInOrder) {
    // Closing a rewarded ad early drops the reward but still reports closed. A failed show reports
    // that one event and nothing else. A click rate of 1 adds a click before closing, and 0 adds
    // none.
    const struct {
        Format format;
        AdPolicy policy;
        float clickRate;
        Labels events;
    } cases[] = {
        {Format::Interstitial, AdPolicy::Succeed, 0, {"opened", "impression", "paid USD", "closed"}},
        {Format::Interstitial, AdPolicy::Succeed, 1, {"opened", "impression", "paid USD", "clicked", "closed"}},
        {Format::Interstitial, AdPolicy::Close, 0, {"opened", "impression", "paid USD", "closed"}},
        {Format::Interstitial, AdPolicy::Fail, 0, {"failed 0"}},
        {Format::Rewarded, AdPolicy::Succeed, 0, {"opened", "impression", "paid USD", "reward coins 10", "closed"}},
        {Format::Rewarded, AdPolicy::Close, 0, {"opened", "impression", "paid USD", "closed"}},
        {Format::Rewarded, AdPolicy::Fail, 0, {"failed 0"}},
        {Format::AppOpen, AdPolicy::Succeed, 0, {"opened", "impression", "paid USD", "closed"}},
        {Format::AppOpen, AdPolicy::Fail, 0, {"failed 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.format)) + " " + std::string(engine::AdPolicyName(c.policy)));
        // The ad is loaded under Succeed in all cases, since under Fail the load would already be
        // refused and there would be nothing to show.
        Install(FrameOptions(AdPolicy::Succeed));
        std::shared_ptr<FullScreenAd> ad = Loaded(c.format);
        ASSERT_TRUE(ad);
        engine::PlatformOptions options = FrameOptions(c.policy);
        options.clickRate = c.clickRate;
        // Installed between load and show: the ad loaded earlier follows the policy in force when
        // it is shown.
        Install(options);
        Arrivals arrivals;
        Watch(*ad, arrivals);
        Show(*ad, arrivals);
        // Checked before a frame has run, so the ad is used up by the call to Show itself and not
        // by its events.
        EXPECT_FALSE(ad->CanShowAd()) << "an ad shows once";
        PlayOut();
        EXPECT_EQ(arrivals.Labels(), c.events);
        EXPECT_TRUE(arrivals.AllOn(mainThread));
        // The screen must be free again after failed shows as well as finished ones.
        EXPECT_EQ(engine::Platform::Service().Screen().State().overlay, engine::OverlayKind::None);
    }
}

TEST_F(AdNetworkTest, ShowTakesTheScreenForTheVideo) {
    auto& platform = Install();
    std::shared_ptr<FullScreenAd> ad = Loaded(Format::Rewarded);
    Arrivals arrivals;
    Watch(*ad, arrivals);
    Show(*ad, arrivals);
    // Stops at the first event, while the video is still up; after PlayOut the overlay would be
    // gone.
    ASSERT_TRUE(FramesUntil([&] { return arrivals.Count() > 0; }));
    engine::AdScreenState state = platform.Screen().State();
    EXPECT_EQ(state.overlay, engine::OverlayKind::RewardedVideo);
    EXPECT_NEAR(state.secondsLeft, 0.99f, 1e-4f);
}

TEST_F(AdNetworkTest, AnAdShowsOnceAndNotAfterDestroy) {
    Install();
    std::shared_ptr<FullScreenAd> shown = Loaded(Format::Interstitial);
    Arrivals first;
    Watch(*shown, first);
    Show(*shown, first);
    PlayOut();
    Show(*shown, first);
    PlayOut();
    // Only the last label is compared, because the labels of the first, successful show stand
    // before it in the same list.
    EXPECT_EQ(first.Labels().back(), "failed " + std::to_string(int(AdErrorCode::AdReused)));

    std::shared_ptr<FullScreenAd> destroyed = Loaded(Format::Interstitial);
    destroyed->Destroy();
    EXPECT_TRUE(destroyed->IsDestroyed());
    EXPECT_FALSE(destroyed->CanShowAd());
    Arrivals second;
    // Subscribing after Destroy still works, and the refusal is reported through the event. The
    // reason is AdNotReady, not AdReused, as this ad has never been shown.
    Watch(*destroyed, second);
    Show(*destroyed, second);
    PlayOut();
    EXPECT_EQ(second.Labels(), (Labels{"failed " + std::to_string(int(AdErrorCode::AdNotReady))}));
}

TEST_F(AdNetworkTest, OneFullScreenAdAtATimeAcrossTheSdkAndTheBridge) {
    Install();
    std::shared_ptr<FullScreenAd> first = Loaded(Format::Interstitial);
    // Both ads are loaded beforehand, so the second show can fail only because of the screen.
    std::shared_ptr<FullScreenAd> second = Loaded(Format::Rewarded);
    Arrivals a, b, bridge;
    Watch(*first, a);
    Watch(*second, b);
    Show(*first, a);
    // Waits until the first ad has opened and holds the screen; both calls below then come too
    // late.
    ASSERT_TRUE(FramesUntil([&] { return a.Count() > 0; }));
    Show(*second, b);
    engine::JSBridge::showVideo(HoppedProxy(bridge));
    PlayOut();
    // The refused calls leave the running ad alone: its list is the same as for an undisturbed
    // show.
    EXPECT_EQ(a.Labels(), (Labels{"opened", "impression", "paid USD", "closed"}));
    EXPECT_EQ(b.Labels(), (Labels{"failed " + std::to_string(int(AdErrorCode::ScreenBusy))}));
    EXPECT_EQ(bridge.Labels(), (Labels{"0"}));
}

TEST_F(AdNetworkTest, InTheSameFrameTheBridgeTakesTheScreenFirst) {
    Install();
    std::shared_ptr<FullScreenAd> ad = Loaded(Format::Interstitial);
    Arrivals sdk, bridge;
    Watch(*ad, sdk);
    Show(*ad, sdk);
    // Called after the SDK's Show and still first on the screen. The SDK's request has not claimed
    // the screen when Show returns, so the order of the calls does not decide.
    engine::JSBridge::showInter(HoppedProxy(bridge));
    PlayOut();
    EXPECT_EQ(bridge.Labels(), (Labels{"2", "1", "3"}));
    EXPECT_EQ(sdk.Labels(), (Labels{"failed " + std::to_string(int(AdErrorCode::ScreenBusy))}));
}

TEST_F(AdNetworkTest, DestroyingAShowingAdEndsItsReportsAndFreesTheScreen) {
    auto& platform = Install();
    std::shared_ptr<FullScreenAd> ad = Loaded(Format::Rewarded);
    Arrivals arrivals;
    Watch(*ad, arrivals);
    Show(*ad, arrivals);
    // The third label is "paid USD", so the ad is destroyed after the payment and before the
    // reward, with the video still up.
    ASSERT_TRUE(FramesUntil([&] { return arrivals.Count() == 3; }));
    EXPECT_NE(platform.Screen().State().overlay, engine::OverlayKind::None);
    ad->Destroy();
    // No frame runs in between: Destroy frees the screen itself instead of waiting for the show to
    // end.
    EXPECT_EQ(platform.Screen().State().overlay, engine::OverlayKind::None);
    // Runs well past the point where reward and closed would have come, so late reports would be
    // caught.
    PlayOut();
    EXPECT_EQ(arrivals.Labels(), (Labels{"opened", "impression", "paid USD"})) << "no reward, no closed";
}

TEST_F(AdNetworkTest, CallbacksAndEventsComeOnTheSdkThread) {
    auto& platform = Install(RealOptions());
    Arrivals arrivals;
    // Atomic because it is raised on the SDK's worker thread and read on the test's thread.
    std::atomic<int> onSdk{0};
    auto note = [&](std::string what) {
        // Counted before the label is added, so once WaitForCount has seen four labels, the
        // counter already includes their calls.
        if (platform.Ads().Worker().IsWorkerThread()) ++onSdk;
        arrivals.Add(std::move(what));
    };
    std::mutex mutex;
    std::shared_ptr<engine::RewardedAd> ad;
    engine::RewardedAd::Load("unit-1", {}, [&](std::shared_ptr<engine::RewardedAd> loaded, std::optional<AdError>) {
        {
            // The ad is stored before "loaded" is noted, since that label is what lets the test
            // thread go on and read it. The inner block releases the lock before the note.
            std::lock_guard<std::mutex> lock(mutex);
            ad = loaded;
        }
        note("loaded");
    });
    ASSERT_TRUE(arrivals.WaitForCount(1));
    // Held to the end of the test. The event callbacks below run on the worker while it is held,
    // so they must not take this mutex, or the test would hang.
    std::lock_guard<std::mutex> lock(mutex);
    ASSERT_TRUE(ad);
    ad->OnOpenedEvent.Subscribe(this, [&] { note("opened"); });
    ad->OnClosedEvent.Subscribe(this, [&] { note("closed"); });
    ad->Show([&](engine::Reward) { note("reward"); });
    // The count includes the earlier "loaded": one plus opened, reward and closed. Impression and
    // payment have no subscriber here and leave no label.
    ASSERT_TRUE(arrivals.WaitForCount(4));
    EXPECT_EQ(arrivals.Labels(), (Labels{"loaded", "opened", "reward", "closed"}));
    EXPECT_TRUE(arrivals.NoneOn(mainThread));
    EXPECT_EQ(onSdk.load(), 4);
    // The callbacks hold locals of this test by reference, so they are removed before those go out
    // of scope.
    ad->OnOpenedEvent.Unsubscribe(this);
    ad->OnClosedEvent.Unsubscribe(this);
    EXPECT_EQ(ad->OnOpenedEvent.Count(), 0u);
}

TEST_F(AdNetworkTest, FillIsReproducibleUnderASeed) {
    auto fills = [](uint32_t seed) {
        // A new engine for each run, so nothing carries over. Its own seed stays 0 and only the
        // platform's seed varies.
        engine::Engine engine({.seed = 0, .echoLog = false});
        engine::PlatformOptions options = FrameOptions();
        options.fillRate = 0.5f;
        options.seed = seed;
        engine::Platform::Install(engine, options);
        // Starts as question marks, so a load that is never answered stays visible. Each answer
        // goes to the slot of its own load, which makes the pattern independent of the order of
        // arrival.
        std::string pattern(40, '?');
        for (int i = 0; i < 40; ++i)
            engine::InterstitialAd::Load("unit-1", {}, engine::OnMainThread<engine::InterstitialAd::LoadCallback>(
                                                           [&pattern, i](auto ad, std::optional<AdError> error) {
                                                               // F for a filled load, n for an error, and an
                                                               // exclamation mark for an answer with neither.
                                                               pattern[size_t(i)] = ad ? 'F' : error ? 'n' : '!';
                                                           }));
        engine.RunFrames(20);
        return pattern;
    };
    const std::string seven = fills(7);
    // Rejects both unanswered loads and answers that carry neither ad nor error.
    EXPECT_EQ(seven.find_first_not_of("Fn"), std::string::npos) << seven;
    EXPECT_EQ(fills(7), seven);
    // With fills and refusals both present, the equal patterns above cannot come from a constant
    // outcome.
    EXPECT_NE(seven.find('F'), std::string::npos) << seven;
    EXPECT_NE(seven.find('n'), std::string::npos) << seven;
    EXPECT_NE(fills(8), seven);
}

TEST_F(AdNetworkTest, BridgeCallsDoNotShiftTheSdkDraws) {
    auto fills = [](bool withBridgeCalls) {
        engine::Engine engine({.seed = 0, .echoLog = false});
        // The random policy together with a fill rate of 0.5 makes the outcomes depend on draws,
        // so a shifted sequence would change the pattern.
        engine::PlatformOptions options = FrameOptions(AdPolicy::Random);
        options.fillRate = 0.5f;
        engine::Platform::Install(engine, options);
        std::string pattern;
        for (int i = 0; i < 12; ++i) {
            // A bridge call goes before every load. If it drew from the same sequence as the SDK,
            // the loads after it would get different numbers.
            if (withBridgeCalls) engine::JSBridge::showInter(nullptr);
            engine::InterstitialAd::Load("unit-1", {}, engine::OnMainThread<engine::InterstitialAd::LoadCallback>(
                                                           [&pattern](auto ad, std::optional<AdError> error) {
                                                               // Notes the error code and not just a failure, so a
                                                               // change of reason is seen too. Without an ad there
                                                               // must be an error, as it is read unchecked.
                                                               pattern += ad ? "F" : std::to_string(error->code);
                                                           }));
        }
        engine.RunFrames(20);
        return pattern;
    };
    EXPECT_EQ(fills(true), fills(false));
}

}  // namespace
}  // namespace platformtest
