// The two ad-pacing timers: the interstitial cool-down (true before it first starts, false
// while it counts, true once it has run out, not restarted while counting) and the idle
// countdown (frozen at full length while the screen is held, restarting when it runs out).

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"
#include "game/monetization/AFKChecker.h"
#include "game/monetization/InterstitialAdsTimer.h"
#include "tests/support/EngineFixture.h"

namespace monetizationtest {
namespace {

// Both factories set the threshold while the object is inactive and activate it afterwards, so the
// component already has the test's value when it wakes. A test can then step through seconds and
// work out the exact state it expects.
class AdPacingTest : public enginetest::EngineFixture {
protected:
    game::InterstitialAdsTimer& MakeCoolDown(float threshold) {
        engine::SceneObject* object = Make("InterstitialAdsTimer");
        object->SetActive(false);
        auto* timer = object->AddComponent<game::InterstitialAdsTimer>();
        timer->interstitialThreshold = threshold;
        object->SetActive(true);
        return *timer;
    }
    game::AFKChecker& MakeIdle(float threshold) {
        engine::SceneObject* object = Make("AFKChecker");
        object->SetActive(false);
        auto* checker = object->AddComponent<game::AFKChecker>();
        checker->afkThreshold = threshold;
        object->SetActive(true);
        return *checker;
    }
};

TEST_F(AdPacingTest, TheCoolDownIsMetBeforeItStartsNotWhileItCountsAndAgainOnceItRanOut) {
    game::InterstitialAdsTimer& timer = MakeCoolDown(60);
    // The timer moves its own object into the scene that outlives scene loads.
    EXPECT_EQ(timer.Owner().GetScene(), &World().SurvivorsScene());
    Step(5);
    EXPECT_TRUE(timer.AreOtherConditionsMet()) << "before any start";
    EXPECT_TRUE(game::InterstitialAdsTimer::isInitialUpdate());

    timer.StartInterstitialTimer();
    EXPECT_FALSE(game::InterstitialAdsTimer::isInitialUpdate());
    Step(30);
    EXPECT_FALSE(timer.AreOtherConditionsMet());
    // A fraction of the threshold and not seconds: 30 of 60 s gives 0.5.
    EXPECT_NEAR(timer.elapsedTime, 0.5f, 0.02f);
    timer.StartInterstitialTimer();  // counting: left alone
    // Brings the total to 59.5 s, just short of the threshold; the next second makes it 60.5. Had
    // the second start begun a new count, only 30.5 s would have passed by then and the condition
    // would still be false.
    Step(29.5f);
    EXPECT_FALSE(timer.AreOtherConditionsMet());
    Step(1);
    EXPECT_TRUE(timer.AreOtherConditionsMet()) << "60 s after the first start, not after the second";
    EXPECT_FALSE(game::InterstitialAdsTimer::isInitialUpdate()) << "never set again";

    timer.StartInterstitialTimer();  // ran out: starts over
    Frames(1);
    EXPECT_FALSE(timer.AreOtherConditionsMet());
}

TEST_F(AdPacingTest, ASecondCoolDownDestroysItselfAndTheFirstStays) {
    game::InterstitialAdsTimer& first = MakeCoolDown(10);
    game::InterstitialAdsTimer& second = MakeCoolDown(10);
    // Taken while the second timer is alive, because the plain reference dangles once the object
    // destroys itself. The Ref can still be asked, and reads as null.
    const engine::Ref<game::InterstitialAdsTimer> secondRef(&second);
    Frames(1);
    EXPECT_TRUE(secondRef.IsNull());
    EXPECT_EQ(game::InterstitialAdsTimer::Instance(), &first);
}

TEST_F(AdPacingTest, AHeldTouchFreezesTheIdleCountdownAndReleasingLetsItRunAndRestart) {
    game::AFKChecker& idle = MakeIdle(4);
    Step(1);
    EXPECT_TRUE(idle.isAFKRequested);
    EXPECT_NEAR(idle.afkTimer->Time(), 3.0f, 0.05f);

    // A held press clears the request and puts the time back to 4 s, so ten seconds of holding use
    // up none of it. Release starts the countdown from the full length.
    PointerDown({100, 100});
    Step(10);
    EXPECT_FALSE(idle.isAFKRequested);
    EXPECT_FLOAT_EQ(idle.afkTimer->Time(), 4.0f) << "held: full length";
    PointerUp({100, 100});
    Step(1);
    EXPECT_TRUE(idle.isAFKRequested);
    EXPECT_NEAR(idle.afkTimer->Time(), 3.0f, 0.05f);
    // The share of time left, not of time spent: 3 of 4 s gives 0.75.
    EXPECT_NEAR(idle.elapsedTime, 0.75f, 0.02f);

    // About 3 s were left, so the countdown ends and the remaining 0.5 s comes off the new one: 4
    // - 0.5 = 3.5.
    Step(3.5f);  // runs out after 3 s and starts over from 4
    EXPECT_TRUE(idle.afkTimer->IsRunning());
    EXPECT_NEAR(idle.afkTimer->Time(), 3.5f, 0.1f);
}

// Compares two ways to rewind. ResetAFKTimer restores the 4 s and leaves the countdown requested,
// while PlayerPerformedAction also withdraws the request, so the time stands still afterwards.
TEST_F(AdPacingTest, PlayerActionsRewindTheIdleCountdown) {
    game::AFKChecker& idle = MakeIdle(4);
    Step(2);
    idle.ResetAFKTimer();
    EXPECT_FLOAT_EQ(idle.afkTimer->Time(), 4.0f);
    EXPECT_TRUE(idle.isAFKRequested);
    idle.PlayerPerformedAction();
    EXPECT_FALSE(idle.isAFKRequested);
    Step(2);
    EXPECT_FLOAT_EQ(idle.afkTimer->Time(), 4.0f) << "not advancing until the next release";
    // Stopped by hand, so that the timer running afterwards can be put down to HandlePlayerAFK
    // alone.
    idle.afkTimer->Stop();
    idle.HandlePlayerAFK();
    EXPECT_TRUE(idle.afkTimer->IsRunning());
}

}  // namespace
}  // namespace monetizationtest
