// The app-open ad: shown when the application comes back to the foreground with a fresh ad,
// never with one loaded four hours or more before (by the local clock the tests set), and
// reloaded after each show.

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/AppStateNotifier.h"
#include "game/monetization/AdmobOpenApp.h"
#include "tests/game/monetization/AdsFixture.h"

namespace monetizationtest {
namespace {

using engine::AppState;
using Lines = std::vector<std::string>;
using std::chrono::hours;
using std::chrono::minutes;

// Runs on two clocks: frame time drives loads and shows, and the local clock decides how old an ad
// is. Tests can therefore age an ad by hours without stepping through them.
class AdmobOpenAppTest : public AdsFixture {
protected:
    AdmobOpenAppTest() {
        // A fixed moment, 50 years of 365 days after the clock's epoch, so that the age of an ad
        // does not depend on when the test runs.
        Platform().LocalTime().Set(std::chrono::system_clock::time_point(hours(24 * 365 * 50)));
    }
    game::AdmobOpenApp& MakeOpenApp() {
        return Add<game::AdmobOpenApp>("OpenApp", [](game::AdmobOpenApp& open) {
            open._idtest = "open-test-unit";
            open.AD_UNIT_ID_Android = "open-android-unit";
            open.AD_UNIT_ID_IOS = "open-ios-unit";
        });
    }
    // Background, then foreground, each reported on the SDK's thread.
    void LeaveAndComeBack() {
        // The reports arrive on another thread and are handled on the main one in a later frame,
        // so the frames below must run before a test looks at the log or the screen.
        Platform().AppState().Notify(AppState::Background);
        Platform().AppState().Notify(AppState::Foreground);
        Frames(2);
    }
};

// The rows sit on both sides of the limit and on it: at exactly four hours an ad already counts as
// stale, so the age must be strictly below the limit.
TEST_F(AdmobOpenAppTest, AFreshAdShowsOnComingBackAndAStaleOneDoesNot) {
    const struct {
        const char* name;
        std::chrono::minutes sinceLoad;
        bool shows;
    } cases[] = {
        {"3 h 59 min", hours(3) + minutes(59), true},
        {"4 h", hours(4), false},
        {"4 h 1 min", hours(4) + minutes(1), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game::AdmobOpenApp& open = MakeOpenApp();
        open.LoadAd();
        Step(0.3f);
        ASSERT_TRUE(open.IsAdAvailable());
        TakeLines();
        // Moves the local clock alone. No frame runs, so the ad's age is the only thing that
        // changes between the two availability checks.
        Platform().LocalTime().Advance(c.sinceLoad);
        EXPECT_EQ(open.IsAdAvailable(), c.shows);
        LeaveAndComeBack();
        // A stale ad is passed over silently on the way back: there is no error line, unlike a
        // direct ShowAppOpenAd with no usable ad.
        Lines expected{"App State changed to : Background", "App State changed to : Foreground"};
        if (c.shows) expected.push_back("Showing app open ad.");
        EXPECT_EQ(TakeLines(), expected);
        Step(0.2f);  // the SDK's latency
        EXPECT_EQ(Platform().Screen().State().overlay,
                  c.shows ? engine::OverlayKind::AppOpen : engine::OverlayKind::None);
        // The second that follows lets a shown ad leave the screen, so the next row begins with no
        // overlay.
        engine::Destroy(open.Owner());
        Step(1.0f);
    }
}

TEST_F(AdmobOpenAppTest, ComingBackWithNoAdLoggedNothingBeyondTheStateChange) {
    // Creating the component does not load an ad; that takes a LoadAd call, which this test leaves
    // out.
    MakeOpenApp();
    TakeLines();
    LeaveAndComeBack();
    EXPECT_EQ(TakeLines(), (Lines{"App State changed to : Background", "App State changed to : Foreground"}));
}

TEST_F(AdmobOpenAppTest, AShownAdReloadsWhenClosedAndTheLoadUsesPortraitAndTheChosenUnit) {
    game::AdmobOpenApp& open = MakeOpenApp();
    EXPECT_EQ(open.Ad_Unit, "open-test-unit");
    open.LoadAd();
    Step(0.3f);
    ASSERT_NE(open.appOpenAd, nullptr);
    EXPECT_EQ(open.appOpenAd->Orientation(), engine::ScreenOrientation::Portrait);
    EXPECT_EQ(open.appOpenAd->UnitId(), "open-test-unit");
    const std::string response = open.appOpenAd->GetResponseInfo().ToString();
    EXPECT_EQ(TakeLines(), (Lines{"Loading the app open ad.", "App open ad loaded with response : " + response}));

    open.ShowAppOpenAd();
    // Long enough for the ad to open, close and be replaced, so the counts and the availability
    // below describe the finished cycle.
    Step(1.0f);
    const Lines lines = TakeLines();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], "Showing app open ad.");
    EXPECT_EQ(lines[1], "App open ad full screen content opened.");
    EXPECT_EQ(lines[2], "App open ad recorded an impression.");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The amount after the prefix is drawn and cannot be compared.
    EXPECT_EQ(lines[3].rfind("App open ad paid ", 0), 0u) << lines[3];
    EXPECT_EQ(Count(lines, "App open ad full screen content closed."), 1u);
    EXPECT_EQ(Count(lines, "Loading the app open ad."), 1u);
    EXPECT_TRUE(open.IsAdAvailable()) << "a new ad after the close";

    // The component still holds the ad object after this, so a check for null alone would let the
    // show go ahead; the ad itself has to be found unusable.
    open.appOpenAd->Destroy();
    open.ShowAppOpenAd();
    EXPECT_EQ(TakeLines(), Lines{"E: App open ad is not ready yet."});
}

TEST_F(AdmobOpenAppTest, AnAdThatFailsToOpenIsLoggedAndReplaced) {
    game::AdmobOpenApp& open = MakeOpenApp();
    open.LoadAd();
    Step(0.3f);
    TakeLines();
    // Applies to the show and also to the reload after it, so four lines are expected: the show,
    // its Internal error, the new load and its Network error.
    SetPolicy(engine::AdPolicy::Fail);
    open.ShowAppOpenAd();
    Step(0.5f);
    const Lines lines = TakeLines();
    // An exact count, so a second reload after the failed one would break it. Two latencies of 0.1
    // s fit easily into the 0.5 s stepped.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], "E: App open ad failed to open full screen content with error : " +
                            engine::AdError::Make(engine::AdErrorCode::Internal).ToString());
    EXPECT_EQ(lines[2], "Loading the app open ad.");
    EXPECT_EQ(lines[3], "E: app open ad failed to load an ad with error : " +
                            engine::AdError::Make(engine::AdErrorCode::Network).ToString());
}

TEST_F(AdmobOpenAppTest, ADestroyedComponentHearsNoMoreStateChanges) {
    game::AdmobOpenApp& open = MakeOpenApp();
    // Counted after the component was made, so its own subscription is included. Comparing with
    // one fewer, and not with zero, allows for other subscribers.
    const size_t subscribed = Platform().AppState().OnAppStateChangedEvent.Count();
    engine::Destroy(open.Owner());
    Frames(1);
    EXPECT_EQ(Platform().AppState().OnAppStateChangedEvent.Count(), subscribed - 1);
    TakeLines();
    LeaveAndComeBack();
    // Not even the "App State changed" lines appear, so the handler itself no longer runs.
    EXPECT_TRUE(TakeLines().empty());
}

}  // namespace
}  // namespace monetizationtest
