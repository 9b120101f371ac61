// The interstitial, rewarded and banner wrappers over the ad SDK stand-in: what each logs, in
// order, what it calls back, that every handler runs on the main thread in a later frame, and
// that a failed load is never retried.

#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/CurrentWorld.h"
#include "game/monetization/AdEventLogs.h"
#include "game/monetization/AdmobBanner.h"
#include "game/monetization/AdmobInter.h"
#include "game/monetization/AdmobReward.h"
#include "tests/game/monetization/AdsFixture.h"

namespace monetizationtest {
namespace {

using engine::AdPolicy;
using Lines = std::vector<std::string>;

// The paid value is drawn by the stand-in: lines compare with it written as N.
Lines WithoutPaidValues(Lines lines) {
    // Built once and reused. The pattern is anchored at the end and wants USD, so "Banner view
    // paid 5321 USD." becomes "Banner view paid N USD.", while a line in another currency or with
    // text after the amount is left as it is.
    static const std::regex paid(" paid [0-9]+ USD\\.$");
    for (std::string& line : lines) line = std::regex_replace(line, paid, " paid N USD.");
    return lines;
}

// Makes one wrapper per call, each on its own object. The fields are set in the callback that Add
// runs while the object is still inactive, because a wrapper picks its unit when it is created;
// set later, they would come too late for that choice. The test, Android and iOS units all differ,
// so the unit found in Ad_Unit or in a response shows which field was picked.
class AdFormatsTest : public AdsFixture {
protected:
    game::AdmobInter& MakeInter() {
        return Add<game::AdmobInter>("Inter", [](game::AdmobInter& inter) {
            inter._idtest = "inter-test-unit";
            inter._adUnitIdAndroid = "inter-android-unit";
            inter._adUnitIdIos = "inter-ios-unit";
            inter.targetingKeyword = "squad";
        });
    }
    game::AdmobReward& MakeReward() {
        return Add<game::AdmobReward>("Reward", [](game::AdmobReward& reward) {
            reward._idtest = "reward-test-unit";
            reward._adUnitIdAndroid = "reward-android-unit";
            reward._adUnitIdIOS = "reward-ios-unit";
        });
    }
    game::AdmobBanner& MakeBanner() {
        return Add<game::AdmobBanner>("Banner", [](game::AdmobBanner& banner) {
            // The other two factories leave this flag at its default; here it is cleared so that
            // the banner covers the production choice.
            banner.isTest = false;
            banner._idtest = "banner-test-unit";
            banner._adUnitIdAndroid = "banner-android-unit";
            banner._adUnitIdIos = "banner-ios-unit";
            banner.targetingKeyword = "squad";
        });
    }
};

// Follows one interstitial through its whole cycle: load at start, show, close, reload. The log is
// emptied at each stage, so every comparison covers just the lines of that stage.
TEST_F(AdFormatsTest, InterstitialLoadsAtStartShowsAndReloadsWhenClosedThenCallsOnCloseOnce) {
    game::AdmobInter& inter = MakeInter();
    EXPECT_EQ(inter.Ad_Unit, "inter-test-unit");
    Frames(1);  // Start
    EXPECT_EQ(TakeLines(), Lines{"Loading the interstitial ad."});
    EXPECT_FALSE(inter.CheckCanShow()) << "the load answers after the latency, not inside the call";
    // Longer than the fixture's 0.1 s latency, so the load has answered by the end of it.
    Step(0.2f);
    ASSERT_TRUE(inter.CheckCanShow());
    // The text is read from the loaded ad and then compared with the log, so the test fixes just
    // the unit and keyword part and not the rest of the response.
    const std::string response = inter.interstitialAd->GetResponseInfo().ToString();
    EXPECT_NE(response.find("Ad unit: inter-test-unit, Keywords: squad"), std::string::npos) << response;
    EXPECT_EQ(TakeLines(), Lines{"Interstitial ad loaded with response : " + response});

    Calls closed;
    inter.ShowAd("victory", closed.Callback());
    EXPECT_EQ(TakeLines(), Lines{"Showing interstitial ad."});
    // One second is enough for the ad to open, close and have its replacement loaded, which the
    // six lines below rely on.
    Step(1.0f);
    EXPECT_EQ(closed.count, 1);
    EXPECT_EQ(closed.offMain, 0);
    const Lines lines = WithoutPaidValues(TakeLines());
    // Has to be an ASSERT: the range below takes six elements from the start, and running past the
    // end of a shorter vector would be undefined.
    ASSERT_GE(lines.size(), 6u);
    // The last expected line uses the response of the ad held now. That is the replacement, since
    // the reload has finished, and not the ad that was just closed.
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 6),
              (Lines{"Interstitial ad full screen content opened.", "Interstitial ad recorded an impression.",
                     "Interstitial ad paid N USD.", "Interstitial ad full screen content closed.",
                     "Loading the interstitial ad.", "Interstitial ad loaded with response : " +
                                                         inter.interstitialAd->GetResponseInfo().ToString()}));
    Step(2.0f);
    EXPECT_EQ(closed.count, 1) << "a show closes once";
}

TEST_F(AdFormatsTest, InterstitialShowWithoutAReadyAdIsAnErrorAndNeverCallsOnClose) {
    game::AdmobInter& inter = MakeInter();
    Frames(1);
    // Drops the line logged by the load at start, so that the next check sees what the show alone
    // logs.
    TakeLines();
    Calls closed;
    inter.ShowAd("defeat", closed.Callback());  // the load has not answered yet
    EXPECT_EQ(TakeLines(), Lines{"E: Interstitial ad is not ready yet."});
    // The pending load answers during these two seconds. A count still at zero shows that the
    // refused callback was not kept for the ad that arrived afterwards.
    Step(2.0f);
    EXPECT_EQ(closed.count, 0);
}

TEST_F(AdFormatsTest, AnInterstitialRefusedWhileOneIsOnScreenLeavesTheShownOnesOnClose) {
    game::AdmobInter& inter = MakeInter();
    // Covers both the first frame, where the load begins, and the 0.1 s until it answers.
    Step(0.3f);
    ASSERT_TRUE(inter.CheckCanShow());
    Calls shownClosed, lateClosed;
    inter.ShowAd("victory", shownClosed.Callback());
    // Past the 0.1 s latency, so the ad has opened, but short enough that it has not closed yet.
    Step(0.2f);
    ASSERT_FALSE(inter.CheckCanShow()) << "the first ad is on screen";
    // The refusal must come before the callback is stored. If this call replaced the stored one,
    // the close of the first ad would count in lateClosed and shownClosed would stay at 0.
    inter.ShowAd("defeat", lateClosed.Callback());
    Step(1.0f);
    EXPECT_EQ(shownClosed.count, 1);
    EXPECT_EQ(lateClosed.count, 0);
}

TEST_F(AdFormatsTest, InterstitialThatFailsToOpenReloadsWithoutCallingOnClose) {
    game::AdmobInter& inter = MakeInter();
    Step(0.3f);
    ASSERT_TRUE(inter.CheckCanShow());
    TakeLines();
    // Switched after the load has succeeded, so it is the show that fails. The reload that follows
    // runs under the same policy, which is why nothing is compared after the third line.
    SetPolicy(AdPolicy::Fail);
    Calls closed;
    inter.ShowAd("victory", closed.Callback());
    Step(0.3f);
    const Lines lines = TakeLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Showing interstitial ad.");
    // A show that fails reports the Internal code, while a load that fails reports Network, so the
    // text also tells the two kinds of failure apart.
    EXPECT_EQ(lines[1], "E: Interstitial ad failed to open full screen content with error : " +
                            engine::AdError::Make(engine::AdErrorCode::Internal).ToString());
    EXPECT_EQ(lines[2], "Loading the interstitial ad.");
    EXPECT_EQ(closed.count, 0);
}

TEST_F(AdFormatsTest, AFailedLoadIsLoggedAndNeverRetried) {
    // Set before the wrappers exist, so that their very first loads fail.
    SetPolicy(AdPolicy::Fail);
    game::AdmobInter& inter = MakeInter();
    game::AdmobReward& reward = MakeReward();
    // Fifty times the latency, which leaves ample room for a retry to show itself.
    Step(5.0f);
    const std::string network = engine::AdError::Make(engine::AdErrorCode::Network).ToString();
    // Comparing the whole list is what proves there is no retry, since another attempt would add a
    // second "Loading" line. Both loads go out before either answers, so the lines come in pairs,
    // in the order the wrappers were made. The comparison is exact, down to the lower-case
    // "interstitial" in the load error.
    EXPECT_EQ(TakeLines(), (Lines{"Loading the interstitial ad.", "Loading the rewarded ad.",
                                  "E: interstitial ad failed to load an ad with error : " + network,
                                  "E: Rewarded ad failed to load an ad with error : " + network}));
    EXPECT_FALSE(inter.CheckCanShow());
    EXPECT_EQ(reward.rewardedAd, nullptr);
}

TEST_F(AdFormatsTest, RewardedShowCallsCompleteOnceAfterEveryClosedShowAndFailWhenItCannotOpen) {
    // One row per way a show can end: the policy in force during the show, the lines expected from
    // it, and how often each callback must have run.
    const struct {
        AdPolicy show;
        Lines lines;  // after "Loading the rewarded ad." of the reload is cut
        int complete;
        int fail;
    } cases[] = {
        {AdPolicy::Succeed,
         {"Rewarded ad full screen content opened.", "Rewarded ad recorded an impression.", "Rewarded ad paid N USD.",
          "Rewarded ad rewarded the user. Type: gems, amount: 2.5.", "Rewarded ad full screen content closed."},
         1, 0},
        // Closed before the reward came: complete all the same.
        {AdPolicy::Close,
         {"Rewarded ad full screen content opened.", "Rewarded ad recorded an impression.", "Rewarded ad paid N USD.",
          "Rewarded ad full screen content closed."},
         1, 0},
        {AdPolicy::Fail,
         {"E: Rewarded ad failed to open full screen content with error : " +
          engine::AdError::Make(engine::AdErrorCode::Internal).ToString()},
         0, 1},
    };
    // The options reach the platform when it is installed, so they are set before the SetPolicy
    // calls in the loop, which install it again with them. The "Type: gems, amount: 2.5" line of
    // the first row comes from here.
    options.rewardType = "gems";
    options.rewardAmount = 2.5;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(engine::AdPolicyName(c.show)));
        // Each row needs a loaded ad first, even the failing one, so loading runs under Succeed
        // and the row's own policy is put in place after that.
        SetPolicy(AdPolicy::Succeed);
        game::AdmobReward& reward = MakeReward();
        Step(0.3f);
        ASSERT_NE(reward.rewardedAd, nullptr);
        TakeLines();
        SetPolicy(c.show);
        Calls complete, fail;
        reward.ShowRewardedAd(complete.Callback(), fail.Callback(), "upgrade");
        EXPECT_EQ(complete.count + fail.count, 0) << "nothing is called inside the show";
        Step(1.0f);
        Lines lines = WithoutPaidValues(TakeLines());
        ASSERT_FALSE(lines.empty());
        // The log ends with two lines from the reload: its "Loading" line and its answer, which is
        // an error in the Fail row. Cutting both leaves the show itself: Succeed logs 5 + 2 = 7
        // lines and keeps 5, Fail logs 1 + 2 = 3 and keeps 1.
        EXPECT_EQ(lines[lines.size() - 2], "Loading the rewarded ad.") << "reloads after the show ends";
        lines.resize(lines.size() - 2);
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(complete.count, c.complete);
        EXPECT_EQ(fail.count, c.fail);
        EXPECT_EQ(complete.offMain + fail.offMain, 0);
        // Must be cleared again even in the row where the reward was given, or the next show would
        // begin with it already set.
        EXPECT_FALSE(reward.isReceivedReward);
        // The wrapper is gone before the next row makes its own, so its lines cannot mix with
        // those of the next one.
        engine::Destroy(reward.Owner());
        Frames(1);
    }
}

TEST_F(AdFormatsTest, RewardedShowWithNoAdCallsFailAtOnceAndNeverComplete) {
    game::AdmobReward& reward = MakeReward();
    Calls complete, fail;
    // No frame has run since the wrapper was made, so it cannot hold an ad yet. The failure is
    // reported inside the call, which is why the count is checked without a step.
    reward.ShowRewardedAd(complete.Callback(), fail.Callback(), "end page");
    EXPECT_EQ(fail.count, 1);
    // Gives a load time to finish. Complete staying at 0 shows that the failed request was not
    // queued for a later ad.
    Step(2.0f);
    EXPECT_EQ(fail.count, 1);
    EXPECT_EQ(complete.count, 0);
    reward.ShowRewardedAd(complete.Callback(), nullptr, "end page");  // no fail given: nothing to call
}

// Each request has its own pair of counters, so a callback that reaches the wrong request shows
// up. The second request gets its failure inside the call, and the stored callbacks of the first
// must survive it.
TEST_F(AdFormatsTest, ARewardedRequestWhileAnAdIsOnScreenFailsAtOnceAndTheShownOneStillCompletes) {
    game::AdmobReward& reward = MakeReward();
    Step(0.3f);
    Calls shownComplete, shownFail, lateComplete, lateFail;
    reward.ShowRewardedAd(shownComplete.Callback(), shownFail.Callback(), "first");
    Step(0.2f);
    reward.ShowRewardedAd(lateComplete.Callback(), lateFail.Callback(), "second");
    EXPECT_EQ(lateFail.count, 1);
    Step(1.0f);
    EXPECT_EQ(shownComplete.count, 1);
    EXPECT_EQ(shownFail.count, 0);
    EXPECT_EQ(lateComplete.count, 0) << "the first ad's close is not the second request's";
    EXPECT_EQ(lateFail.count, 1);
}

TEST_F(AdFormatsTest, ABannerShownTwiceLoadsItsOneViewAgainAndHidingDestroysIt) {
    game::AdmobBanner& banner = MakeBanner();
    EXPECT_EQ(banner.Ad_Unit, "banner-android-unit") << "isTest off: the production unit";
    // With no view yet, this creates one and then loads it, hence the two lines. The second LoadAd
    // further down finds the view and logs no creation.
    banner.LoadAd();
    EXPECT_EQ(TakeLines(), (Lines{"Creating banner view", "Loading banner ad."}));
    Step(0.3f);
    ASSERT_NE(banner._bannerView, nullptr);
    const std::string response = banner._bannerView->GetResponseInfo().ToString();
    EXPECT_NE(response.find("Ad unit: banner-android-unit, Keywords: squad"), std::string::npos) << response;
    EXPECT_EQ(WithoutPaidValues(TakeLines()),
              (Lines{"Banner view loaded an ad with response : " + response, "Banner view recorded an impression.",
                     "Banner view paid N USD."}));
    EXPECT_EQ(banner._bannerView->GetSize(),
              engine::AdSize::AnchoredAdaptive(engine::ScreenOrientation::Landscape, engine::AdSize::kFullWidth));
    EXPECT_EQ(banner._bannerView->GetPosition(), engine::AdPosition::Bottom);

    // Kept just to compare addresses and not dereferenced. A new view could happen to get the same
    // address, so the count of "Creating banner view" lines below is needed as well.
    const engine::BannerView* first = banner._bannerView.get();
    banner.LoadAd();
    Step(0.3f);
    EXPECT_EQ(banner._bannerView.get(), first);
    EXPECT_EQ(Count(TakeLines(), "Creating banner view"), 0u);
    // Counts what the screen holds, so a second view left showing beside the first would be caught
    // here.
    EXPECT_EQ(Platform().Screen().State().banners.size(), 1u);

    banner.DestroyAd();
    EXPECT_EQ(TakeLines(), Lines{"Destroying banner ad."});
    EXPECT_EQ(banner._bannerView, nullptr);
    EXPECT_TRUE(Platform().Screen().State().banners.empty());
    banner.DestroyAd();  // nothing left to destroy: nothing logged
    EXPECT_TRUE(TakeLines().empty());
}

TEST_F(AdFormatsTest, ABannerThatFailsToLoadLogsTheErrorAndLoadsAgainOnlyWhenAsked) {
    SetPolicy(AdPolicy::Fail);
    game::AdmobBanner& banner = MakeBanner();
    banner.LoadAd();
    Step(2.0f);
    const Lines lines = TakeLines();
    // The error being the last line shows that nothing followed it in the two seconds, and the
    // count below confirms a single load.
    EXPECT_EQ(lines.back(), "E: Banner view failed to load an ad with error : " +
                                engine::AdError::Make(engine::AdErrorCode::Network).ToString());
    EXPECT_EQ(Count(lines, "Loading banner ad."), 1u);
}

TEST_F(AdFormatsTest, AReportForAFormatDestroyedMeanwhileIsDropped) {
    game::AdmobInter& inter = MakeInter();
    game::AdmobReward& reward = MakeReward();
    // One frame sends out both loads but is too short for them to answer, so the wrappers are
    // destroyed with their requests still pending. A handler must therefore check that its wrapper
    // still exists before it touches it.
    Frames(1);
    engine::Destroy(inter.Owner());
    engine::Destroy(reward.Owner());
    TakeLines();
    Step(1.0f);
    EXPECT_TRUE(TakeLines().empty()) << "the loads answered, but no one is there to hear";
}

// Whether `wanted` appears in `lines` in its order, other lines between allowed.
bool InOrder(const Lines& lines, const Lines& wanted) {
    // Index of the wanted line still to be found; it moves on at each match and does not go back.
    // With lines A, X, B, the wanted A, B takes it to 2 and passes, while B, A stops at 1 and
    // fails. A line wanted twice must appear twice, and an empty list passes.
    size_t next = 0;
    for (const std::string& line : lines)
        if (next < wanted.size() && line == wanted[next]) ++next;
    return next == wanted.size();
}

TEST_F(AdFormatsTest, EveryFormatLogsEachAdEventWithItsOwnSubject) {
    options.clickRate = 1;  // the stand-in user clicks every ad
    // Installs the platform again, which is what puts the click rate above into effect.
    SetPolicy(AdPolicy::Succeed);
    game::AdmobInter& inter = MakeInter();
    game::AdmobReward& reward = MakeReward();
    game::AdmobBanner& banner = MakeBanner();
    Step(0.3f);
    TakeLines();
    // Null callbacks are allowed here and for the rewarded ad below: both shows must still run
    // through to their close.
    inter.ShowAd("", nullptr);
    Step(1.0f);
    // Taken after each format has finished, so each list holds the lines of one show. Reload lines
    // are among them, which is why the check looks for order and not for equality.
    const Lines interLines = WithoutPaidValues(TakeLines());
    reward.ShowRewardedAd(nullptr, nullptr, "");
    Step(1.0f);
    const Lines rewardLines = WithoutPaidValues(TakeLines());
    banner.LoadAd();
    Step(1.0f);
    const Lines bannerLines = WithoutPaidValues(TakeLines());
    for (const auto& [subject, lines] :
         {std::pair{std::string("Interstitial ad"), interLines}, std::pair{std::string("Rewarded ad"), rewardLines}}) {
        SCOPED_TRACE(subject);
        EXPECT_TRUE(InOrder(lines, {subject + " full screen content opened.", subject + " recorded an impression.",
                                    subject + " paid N USD.", subject + " was clicked.",
                                    subject + " full screen content closed."}));
    }
    // Checked apart from the others because the order differs: a banner opens full screen content
    // after a click, so the opening comes after the impression, payment and click instead of
    // first.
    EXPECT_TRUE(InOrder(bannerLines, {"Banner view recorded an impression.", "Banner view paid N USD.",
                                      "Banner view was clicked.", "Banner view full screen content opened.",
                                      "Banner view full screen content closed."}));
}

TEST(AdEventLogsTest, AMissingErrorOrResponseIsEmptyTextAfterThePrefix) {
    EXPECT_EQ(game::AdEventLogs::Text(std::nullopt), "");
    // The ad type has to be spelled out, since it cannot be deduced from nullptr.
    EXPECT_EQ(game::AdEventLogs::ResponseText<engine::InterstitialAd>(nullptr), "");
    const engine::AdError error = engine::AdError::Make(engine::AdErrorCode::NoFill);
    EXPECT_EQ(game::AdEventLogs::Text(error), error.ToString());
    // The amount is written as the whole number it was given, unscaled and followed by the
    // currency code.
    EXPECT_EQ(game::AdEventLogs::PaidLine("App open ad", {1234, "EUR"}), "App open ad paid 1234 EUR.");
}

}  // namespace
}  // namespace monetizationtest
