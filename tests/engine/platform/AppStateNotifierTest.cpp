/*
 * Checks that app state changes are raised once each, in order, on the SDK's worker thread. Notify
 * is called from the test or from several threads, ignores a state equal to the current one and
 * leaves the raising to the worker. Subscribers either run right there or hop to the main thread,
 * where they run inside a frame. With the frame clock, the reports are awaited by running a frame;
 * with the real clock, by a marker task.
 */
#include <gtest/gtest.h>

#include "engine/platform/AppStateNotifier.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace platformtest {
namespace {

using engine::AppState;
using engine::AppStateNotifier;
using Labels = std::vector<std::string>;

class AppStateNotifierTest : public PlatformFixture {};

TEST_F(AppStateNotifierTest, ReportsEachChangeOnceInOrderOnTheSdkThread) {
    auto& platform = Install();
    Arrivals hopped, direct;
    // Atomic because the direct subscriber counts on the worker while the test reads on the main
    // thread.
    std::atomic<int> onSdk{0};
    AppStateNotifier& notifier = AppStateNotifier::Current();
    notifier.OnAppStateChangedEvent.Subscribe(
        &hopped, engine::OnMainThread<std::function<void(AppState)>>(
                     [&hopped](AppState state) { hopped.Add(std::string(engine::AppStateName(state))); }));
    notifier.OnAppStateChangedEvent.Subscribe(&direct, [&](AppState state) {
        if (platform.Ads().Worker().IsWorkerThread()) ++onSdk;
        direct.Add(std::string(engine::AppStateName(state)));
    });

    EXPECT_EQ(notifier.State(), AppState::Foreground);
    notifier.Notify(AppState::Foreground);  // already there
    notifier.Notify(AppState::Background);
    notifier.Notify(AppState::Background);
    EXPECT_EQ(notifier.State(), AppState::Background);
    notifier.Notify(AppState::Foreground);
    EXPECT_EQ(hopped.Count(), 0u) << "reported on the SDK's thread, not inside Notify";

    Frames(1);
    EXPECT_EQ(hopped.Labels(), (Labels{"Background", "Foreground"}));
    EXPECT_TRUE(hopped.AllOn(mainThread));
    EXPECT_EQ(direct.Labels(), hopped.Labels());
    EXPECT_EQ(onSdk.load(), 2);

    // Subscriptions are keyed by address, so this removes only the hopped one: Background is a
    // real change and takes `direct` from 2 to 3.
    notifier.OnAppStateChangedEvent.Unsubscribe(&hopped);
    notifier.Notify(AppState::Background);
    Frames(1);
    EXPECT_EQ(hopped.Count(), 2u);
    EXPECT_EQ(direct.Count(), 3u);
}

TEST_F(AppStateNotifierTest, ChangesFromSeveralThreadsAllArriveAlternating) {
    Install(RealOptions());
    AppStateNotifier& notifier = AppStateNotifier::Current();
    std::mutex mutex;
    std::vector<AppState> seen;
    notifier.OnAppStateChangedEvent.Subscribe(this, [&](AppState state) {
        std::lock_guard<std::mutex> lock(mutex);
        seen.push_back(state);
    });
    std::vector<std::thread> feeders;
    for (int t = 0; t < 4; ++t)
        feeders.emplace_back([&notifier, t] {
            // Neighbouring threads are one step out of phase, so they push opposite states for the
            // same i.
            for (int i = 0; i < 200; ++i) notifier.Notify((i + t) % 2 ? AppState::Background : AppState::Foreground);
        });
    for (std::thread& feeder : feeders) feeder.join();
    // Whatever state the feeders leave, this pair ends with a change to Foreground, which the last
    // check relies on.
    notifier.Notify(AppState::Background);
    notifier.Notify(AppState::Foreground);
    // Scheduled after the last change, so it runs after that change was raised.
    Arrivals marker;
    engine::Platform::Service().Ads().Worker().Schedule(0, [&marker] { marker.Add("done"); });
    ASSERT_TRUE(marker.WaitForCount(1));
    std::lock_guard<std::mutex> lock(mutex);
    ASSERT_FALSE(seen.empty());
    // Only changes are raised, and in the order they were made: the states alternate.
    EXPECT_EQ(seen.front(), AppState::Background);
    for (size_t i = 1; i < seen.size(); ++i) ASSERT_NE(seen[i], seen[i - 1]) << "at " << i;
    EXPECT_EQ(seen.back(), AppState::Foreground);
}

}  // namespace
}  // namespace platformtest
