/*
 * Checks how callbacks cross from the SDK's thread to the main thread. A hopped callback is posted
 * through a gate to the engine's main queue and runs when a frame is run; one bound to a scene
 * object is dropped if that object has been destroyed by then. Closing the gate refuses new posts
 * but leaves those already queued to run.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/FullScreenAd.h"
#include "engine/platform/JSBridge.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace platformtest {
namespace {

using Labels = std::vector<std::string>;

class MainThreadGateTest : public PlatformFixture {};

TEST_F(MainThreadGateTest, AReportReachesGameCodeOnlyInsideRunFrame) {
    auto& platform = Install(RealOptions());
    Arrivals direct, hopped;
    // Takes the raw reports on the SDK's thread and passes each on to the hopping receiver, so
    // both routes see the same three results.
    struct Both final : engine::PlatformCallbackReceiver {
        Arrivals& direct;
        std::shared_ptr<engine::PlatformCallbackReceiver> hopped;
        Both(Arrivals& d, std::shared_ptr<engine::PlatformCallbackReceiver> h) : direct(d), hopped(std::move(h)) {}
        void onResult(int result) override {
            hopped->onResult(result);  // posts first, so the queue holds it once `direct` has it
            direct.Add(std::to_string(result));
        }
    };
    engine::JSBridge::showVideo(std::make_shared<Both>(direct, HoppedProxy(hopped)));
    ASSERT_TRUE(direct.WaitForCount(3)) << "a real-clock bridge reports without frames";
    EXPECT_EQ(hopped.Count(), 0u) << "nothing runs on the main thread between frames";
    // Exact, because each result was posted before it was counted in `direct`.
    EXPECT_EQ(World().MainQueue().PendingCount(), 3u);

    Frames(1);
    EXPECT_EQ(hopped.Labels(), (Labels{"2", "1", "3"}));
    EXPECT_TRUE(hopped.AllOn(mainThread));
    const auto entries = hopped.Entries();
    EXPECT_EQ(entries.front().frame, 1u);
    EXPECT_TRUE(direct.NoneOn(mainThread));
    EXPECT_TRUE(platform.Gate()->IsOpen());
}

TEST_F(MainThreadGateTest, ArgumentsArriveAsCopiesAndAGoneGuardDropsTheCall) {
    Install();
    engine::SceneObject* receiver = Make("receiver");
    engine::SceneObject* survivor = Make("survivor");
    std::vector<std::string> ran;
    auto loaded = [&ran](const char* who) {
        return [&ran, who](std::shared_ptr<engine::InterstitialAd> ad, std::optional<engine::AdError> error) {
            // The good label needs all three: an ad, ready to show, and no error.
            ran.push_back(std::string(who) + (ad && ad->CanShowAd() && !error ? " got an ad" : " got nothing"));
        };
    };
    using Callback = engine::InterstitialAd::LoadCallback;
    engine::InterstitialAd::Load("unit", {}, engine::OnMainThread<Callback>(*receiver, loaded("receiver")));
    engine::InterstitialAd::Load("unit", {}, engine::OnMainThread<Callback>(*survivor, loaded("survivor")));
    engine::InterstitialAd::Load("unit", {}, engine::OnMainThread<Callback>(loaded("unguarded")));
    // Destroyed after the request and before the answer in frame 15, so the load is under way when
    // its guard goes.
    engine::Destroy(*receiver);
    Frames(30);
    EXPECT_EQ(ran, (std::vector<std::string>{"survivor got an ad", "unguarded got an ad"}));
}

TEST_F(MainThreadGateTest, AClosedGateDropsEverything) {
    engine::MainThreadGate gate(World().MainQueue());
    auto shared = std::make_shared<engine::MainThreadGate>(World().MainQueue());
    // Each call adds its own power of ten, so the sum tells which ran: 1 + 10 = 11, while a late
    // one would add 100 or 1000.
    int ran = 0;
    auto hop = shared->Bind<std::function<void(int)>>([&ran](int n) { ran += n; });
    hop(1);
    EXPECT_TRUE(gate.Post([&ran] { ran += 10; }));
    gate.Close();
    shared->Close();
    EXPECT_FALSE(gate.IsOpen());
    EXPECT_FALSE(gate.Post([&ran] { ran += 100; }));
    hop(1000);
    Frames(1);
    EXPECT_EQ(ran, 11) << "what was posted before closing still runs; nothing after";
}

}  // namespace
}  // namespace platformtest
