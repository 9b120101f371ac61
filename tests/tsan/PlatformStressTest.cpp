// Drives the publisher bridge and the ad SDK stand-ins from several threads at once while the
// main thread runs frames, under ThreadSanitizer. Game-side state here is plain, unlocked data
// touched only by callbacks that came through the main-thread queue: any report that reached it
// another way is a data race TSan reports (and fails the run on), and is also counted.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"

namespace {

using namespace engine;

// Each round makes one counted bridge call and one load, so a full run waits for 6 * 400 = 2400
// answers of either kind.
constexpr int kThreads = 6;
constexpr int kRoundsPerThread = 400;

// Everything the "game" keeps: main thread only, no locks.
struct GameState {
    // Taken at construction, so the state has to be created on the thread that runs the frames.
    std::thread::id mainThread = std::this_thread::get_id();
    int offMainThread = 0;
    int bridgeTerminals = 0;     // Error or Close of full-screen bridge calls
    int bridgeExtraResults = 0;  // a second terminal result for one call
    int loadsAnswered = 0;
    int adsFilled = 0;
    int showsEnded = 0;          // closed or failed to open
    int rewards = 0;
    int appStates = 0;
    int initializations = 0;

    // Counts instead of asserting, so the run goes on and the total is compared at the end.
    void Check() {
        if (std::this_thread::get_id() != mainThread) ++offMainThread;
    }
};

// One proxy per full-screen bridge call; it sees its results on the main thread.
class CallProxy final : public PlatformCallbackReceiver {
public:
    // Keeps a reference, so the game state must outlive every proxy still waiting for a result.
    explicit CallProxy(GameState& game) : _game(game) {}
    void onResult(int result) override {
        _game.Check();
        // Other results may arrive before the end; they get the thread check but don't finish the
        // call.
        if (result != BridgeResult::Error && result != BridgeResult::Close) return;
        // Counted apart from the total because one call ending twice and another never ending
        // would still add up to the right number of terminals.
        if (_ended) ++_game.bridgeExtraResults;
        _ended = true;
        ++_game.bridgeTerminals;
    }

private:
    GameState& _game;
    bool _ended = false;  // main thread only
};

class PlatformStress : public ::testing::TestWithParam<PlatformClockMode> {};

// Worker threads flood the bridge and ads while this thread runs frames until every request is
// accounted for; then the engine is destroyed with work still pending. Each clock mode gets its
// own run.
TEST_P(PlatformStress, ReportsReachGameCodeOnlyThroughTheMainThreadQueue) {
    // Declared outside the engine's block, like the counters below, so callbacks that refer to it
    // stay valid through the engine's destruction and the last check can read it afterwards.
    GameState game;
    std::atomic<int> rawEvents{0};
    std::atomic<int> bridgeCalls{0};
    std::atomic<int> loads{0};
    std::atomic<int> finished{0};
    // Ads the main thread passes back for the stress threads to show.
    std::mutex handoffMutex;
    std::deque<std::shared_ptr<FullScreenAd>> handoff;
    int showsStarted = 0;  // main thread, plus the atomic below for the threads' shows
    std::atomic<int> threadShows{0};

    {
        Engine engine({.seed = 1, .echoLog = false});
        PlatformOptions options;
        options.policy = AdPolicy::Random;
        options.clock = GetParam();
        // Delays follow the clock: tens of milliseconds in Frame mode, a few at most in Real mode,
        // where the loop below sleeps 200 microseconds between frames.
        options.latencySeconds = GetParam() == PlatformClockMode::Frame ? 0.03f : 0.0005f;
        options.videoSeconds = GetParam() == PlatformClockMode::Frame ? 0.05f : 0.002f;
        // Below 1 so that some loads come back without an ad and the null branch of adopt is
        // exercised too.
        options.fillRate = 0.7f;
        options.clickRate = 0.3f;
        options.seed = 11;
        PlatformService& platform = Platform::Install(engine, options);
        const std::shared_ptr<MainThreadGate> gate = platform.Gate();
        AdNetwork& ads = platform.Ads();
        PublisherBridge& bridge = platform.Bridge();

        ads.AppState().OnAppStateChangedEvent.Subscribe(&game, gate->Bind<std::function<void(AppState)>>([&](AppState) {
            game.Check();
            ++game.appStates;
        }));
        // Not bound to the gate, so it assumes nothing about its thread and touches only an
        // atomic.
        ads.AppState().OnAppStateChangedEvent.Subscribe(&rawEvents, [&](AppState) { ++rawEvents; });

        // What a game component does with a loaded ad, on the main thread.
        auto adopt = [&](std::shared_ptr<FullScreenAd> ad) {
            game.Check();
            ++game.loadsAnswered;
            if (!ad) return;
            ++game.adsFilled;
            auto ended = gate->Bind<std::function<void()>>([&] {
                game.Check();
                ++game.showsEnded;
            });
            // Closing and failing to open both count as one ended show, to balance against the
            // shows started. Both handlers are attached before the ad is shown or handed over, so
            // no end can be missed.
            ad->OnClosedEvent.Subscribe(&game, ended);
            ad->OnFailedToOpenEvent.Subscribe(&game, gate->Bind<std::function<void(AdError)>>([&](AdError) {
                game.Check();
                ++game.showsEnded;
            }));
            ad->OnPaidEvent.Subscribe(&rawEvents, [&](AdValue) { ++rawEvents; });
            // Odd-numbered ads (1st, 3rd) are shown here on the main thread, even-numbered ones
            // (2nd, 4th) go to the worker threads.
            if (game.adsFilled % 2) {
                ++showsStarted;
                if (auto* rewarded = dynamic_cast<RewardedAd*>(ad.get())) {
                    rewarded->Show(gate->Bind<std::function<void(Reward)>>([&](Reward) {
                        game.Check();
                        ++game.rewards;
                    }));
                } else if (auto* inter = dynamic_cast<InterstitialAd*>(ad.get())) {
                    inter->Show();
                } else {
                    // Only three kinds of ad are loaded in this test, so what is neither rewarded
                    // nor interstitial must be an app-open ad.
                    static_cast<AppOpenAd&>(*ad).Show();
                }
            } else {
                std::lock_guard<std::mutex> lock(handoffMutex);
                handoff.push_back(std::move(ad));
            }
        };

        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            // The index is copied because the loop changes it; the rest is captured by reference
            // and has to stay alive until the join below.
            threads.emplace_back([&, t] {
                AdScreenState screen;
                std::vector<std::shared_ptr<BannerView>> banners;
                for (int round = 0; round < kRoundsPerThread; ++round) {
                    // The thread index shifts the cycle so different kinds overlap: in round 0
                    // thread 0 shows a video and loads an interstitial, while thread 1 shows an
                    // interstitial and loads a rewarded ad. Kinds 2 and 3 share the last choice of
                    // both.
                    const int kind = (round + t) % 4;
                    bridge.Call(kind == 0   ? BridgeMethod::ShowVideo
                                : kind == 1 ? BridgeMethod::ShowInter
                                            : BridgeMethod::ShowInterVideo,
                                gate->Bind(std::make_shared<CallProxy>(game)));
                    ++bridgeCalls;
                    // These extra calls carry no CallProxy and aren't counted, so the wait for
                    // terminals ignores them.
                    if (round % 7 == 0) bridge.Call(BridgeMethod::HideInter);
                    if (round % 11 == 0) bridge.Call(BridgeMethod::ShowBanner, nullptr);
                    if (round % 13 == 0) bridge.Call(BridgeMethod::ShowPrivacy);

                    AdRequest request;
                    request.AddKeyword("stress");
                    switch (kind) {
                        case 0:
                            ads.LoadInterstitial("inter", request, gate->Bind<InterstitialAd::LoadCallback>(
                                                                       [&](auto ad, auto) { adopt(ad); }));
                            break;
                        case 1:
                            ads.LoadRewarded("reward", request,
                                             gate->Bind<RewardedAd::LoadCallback>([&](auto ad, auto) { adopt(ad); }));
                            break;
                        default:
                            ads.LoadAppOpen("open", ScreenOrientation::Portrait, request,
                                            gate->Bind<AppOpenAd::LoadCallback>([&](auto ad, auto) { adopt(ad); }));
                            break;
                    }
                    ++loads;
                    if (round % 17 == 0)
                        ads.Initialize(gate->Bind<AdNetwork::InitializeCallback>([&](InitializationStatus) {
                            game.Check();
                            ++game.initializations;
                        }));

                    // A thread of its own showing ads the game handed over.
                    std::shared_ptr<FullScreenAd> picked;
                    {
                        // The lock covers only taking the ad out; showing it happens after
                        // release, so adopt on the main thread is not held up by a show.
                        std::lock_guard<std::mutex> lock(handoffMutex);
                        if (!handoff.empty()) {
                            picked = std::move(handoff.front());
                            handoff.pop_front();
                        }
                    }
                    // An ad that can no longer be shown is dropped without being counted, since no
                    // closing event would be expected for it.
                    if (picked && picked->CanShowAd()) {
                        ++threadShows;
                        if (auto* rewarded = dynamic_cast<RewardedAd*>(picked.get()))
                            rewarded->Show([&](Reward) { ++rawEvents; });
                        else if (auto* inter = dynamic_cast<InterstitialAd*>(picked.get()))
                            inter->Show();
                        else
                            static_cast<AppOpenAd&>(*picked).Show();
                    }

                    // Banners cycle over five rounds: create, hide the oldest, show it, destroy
                    // it. Rounds 0, 5 and 10 build up three, round 14 destroys the first, and from
                    // then on each cycle adds one and removes one.
                    if (round % 5 == 0) {
                        banners.push_back(ads.CreateBanner("banner", AdSize::Banner(), AdPosition::Bottom));
                        banners.back()->OnLoadedEvent.Subscribe(&rawEvents, [&] { ++rawEvents; });
                        banners.back()->LoadAd(request);
                    }
                    if (round % 5 == 2 && !banners.empty()) banners.front()->Hide();
                    if (round % 5 == 3 && !banners.empty()) banners.front()->Show();
                    if (round % 5 == 4 && banners.size() > 2) {
                        banners.front()->Destroy();
                        banners.erase(banners.begin());
                    }
                    // Neighbouring threads report opposite states in the same round, so the state
                    // keeps flipping under contention.
                    ads.AppState().Notify((round + t) % 2 ? AppState::Background : AppState::Foreground);
                    platform.Screen().Read(screen);  // the renderer's view, from elsewhere
                    if (round % 3 == 0) std::this_thread::yield();
                }
                // Must stay last: once all threads have counted themselves here, the call, load
                // and show counters are final.
                ++finished;
            });
        }

        // The main thread: frames until every thread is done and every request was answered.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        auto answered = [&] {
            // The finished count is tested first because the other totals still grow until then
            // and could match for a moment by chance.
            return finished.load() == kThreads && game.bridgeTerminals == bridgeCalls.load() &&
                   game.loadsAnswered == loads.load() && game.showsEnded == showsStarted + threadShows.load();
        };
        // The deadline turns a lost answer into a failed expectation instead of an endless loop.
        while (!answered() && std::chrono::steady_clock::now() < deadline) {
            engine.RunFrame();
            if (GetParam() == PlatformClockMode::Real) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // After a timeout threads may still be running; joining them here keeps their captured
        // references valid and fixes the totals before they are compared.
        for (std::thread& thread : threads) thread.join();

        EXPECT_TRUE(answered()) << "bridge " << game.bridgeTerminals << "/" << bridgeCalls.load() << ", loads "
                                << game.loadsAnswered << "/" << loads.load() << ", shows " << game.showsEnded << "/"
                                << showsStarted + threadShows.load();
        EXPECT_EQ(game.offMainThread, 0);
        EXPECT_EQ(game.bridgeExtraResults, 0);
        EXPECT_GT(game.adsFilled, 0);
        EXPECT_LT(game.adsFilled, game.loadsAnswered) << "random outcomes and the fill rate refuse some loads";
        EXPECT_GT(game.appStates, 0);
        EXPECT_GT(game.initializations, 0);
        EXPECT_GT(rawEvents.load(), 0);

        // Leave a burst in flight for the engine's destruction to cut off.
        for (int i = 0; i < 50; ++i) {
            // Left out of bridgeCalls and loads, as the balance has already been checked.
            bridge.Call(BridgeMethod::ShowVideo, gate->Bind(std::make_shared<CallProxy>(game)));
            ads.LoadRewarded("reward", {}, gate->Bind<RewardedAd::LoadCallback>([&](auto ad, auto) { adopt(ad); }));
        }
        engine.RunFrame();
        std::lock_guard<std::mutex> lock(handoffMutex);
        // The queue outlives the engine's block, so ads still in it, including those adopted in
        // the last frame, are released while the engine exists.
        handoff.clear();
    }
    // Checked again because destroying the engine with requests pending must not run game
    // callbacks on another thread either.
    EXPECT_EQ(game.offMainThread, 0);
}

INSTANTIATE_TEST_SUITE_P(Clocks, PlatformStress,
                         ::testing::Values(PlatformClockMode::Frame, PlatformClockMode::Real),
                         [](const ::testing::TestParamInfo<PlatformClockMode>& info) {
                             // Gives each run a readable suffix in place of a parameter index.
                             return info.param == PlatformClockMode::Frame ? std::string("FrameClock")
                                                                           : std::string("RealClock");
                         });

}  // namespace
