// The game's ad wrappers under load, under ThreadSanitizer: many sets of the four ad formats
// load, show and close ads whose reports come from the ad SDK's thread, while other threads
// flip the application between background and foreground and close overlays as a player would;
// sets are destroyed and replaced mid-flight, and managers come and go (the later ones destroy
// themselves with the SDK's start in flight). Every kept callback must run on the main thread,
// at most once per request, and exactly once for a request whose formats lived to the end; a
// handler that ran anywhere else would also be a race TSan fails.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Logger.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/Reflect.h"
#include "game/monetization/AdmobManager.h"

namespace {

using namespace engine;

constexpr int kSets = 32;
constexpr int kWantedEvents = 10000;  // the formats' loads, shows and closes together

// Main thread only, no locks.
struct Tally {
    std::thread::id mainThread = std::this_thread::get_id();
    int offMainThread = 0;
    int rewardRequests = 0;
    std::vector<int> rewardAnswers;  // by request: complete + fail calls
    std::vector<int> rewardOwner;    // by request: key of the set asked
    int interCloses = 0;
    int twice = 0;

    void Check() {
        if (std::this_thread::get_id() != mainThread) ++offMainThread;
    }
};

struct Slot {
    Ref<SceneObject> set;
    int key = 0;  // which set this slot holds now
};

// One object with the four formats, and a manager over them when `withManager`. Without one
// nothing loads the app-open ad, so the set asks for it itself, as the manager would.
SceneObject* MakeSet(Engine& engine, int key, bool withManager) {
    SceneObject* object = engine.CreateObject("Ads" + std::to_string(key));
    object->SetActive(false);
    auto* manager = withManager ? object->AddComponent<game::AdmobManager>() : nullptr;
    auto* open = object->AddComponent<game::AdmobOpenApp>();
    auto* banner = object->AddComponent<game::AdmobBanner>();
    auto* inter = object->AddComponent<game::AdmobInter>();
    auto* reward = object->AddComponent<game::AdmobReward>();
    open->_idtest = banner->_idtest = inter->_idtest = reward->_idtest = "unit";
    inter->targetingKeyword = banner->targetingKeyword = "stress";
    if (manager) {
        manager->openApp = Ref<game::AdmobOpenApp>(open);
        manager->banner = Ref<game::AdmobBanner>(banner);
        manager->inter = Ref<game::AdmobInter>(inter);
        manager->reward = Ref<game::AdmobReward>(reward);
    }
    object->SetActive(true);
    if (!manager) open->LoadAd();
    return object;
}

size_t CountLines(const Logger& log, const std::string& prefix) {
    size_t count = 0;
    for (const LogLine& line : log.Captured())
        if (line.text.rfind(prefix, 0) == 0) ++count;
    return count;
}

class AdManagerStress : public ::testing::TestWithParam<PlatformClockMode> {};

TEST_P(AdManagerStress, EveryReportReachesLiveFormatsOnceOnTheMainThread) {
    Tally tally;
    std::atomic<bool> stop{false};
    std::map<int, bool> alive;  // set key -> not destroyed
    {
        Engine engine({.seed = 3, .echoLog = false});
        PlatformOptions options;
        options.policy = AdPolicy::Random;
        options.clock = GetParam();
        options.latencySeconds = GetParam() == PlatformClockMode::Frame ? 0.02f : 0.0005f;
        options.videoSeconds = GetParam() == PlatformClockMode::Frame ? 0.04f : 0.002f;
        options.fillRate = 0.8f;
        options.clickRate = 0.3f;
        options.seed = 5;
        PlatformService& platform = Platform::Install(engine, options);

        std::vector<Slot> slots(kSets);
        int nextKey = 1;
        for (Slot& slot : slots) {
            slot.key = nextKey++;
            slot.set = Ref<SceneObject>(MakeSet(engine, slot.key, false));
            alive[slot.key] = true;
        }
        int managersMade = 0;

        // Other threads: the application going away and back, and a player closing overlays.
        std::vector<std::thread> threads;
        for (int t = 0; t < 2; ++t)
            threads.emplace_back([&, t] {
                int i = 0;
                while (!stop.load()) {
                    platform.AppState().Notify((i++ + t) % 2 ? AppState::Background : AppState::Foreground);
                    if (i % 3 == 0) platform.Screen().Dismiss();
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
            });

        // Counted as the log grows, so a long run does not rescan it every frame.
        size_t scanned = 0;
        size_t logged = 0;
        auto events = [&] {
            const std::vector<LogLine>& lines = engine.Log().Captured();
            for (; scanned < lines.size(); ++scanned) {
                const std::string& text = lines[scanned].text;
                if (text.rfind("Loading the ", 0) == 0 || text.rfind("Showing ", 0) == 0 ||
                    text.find("full screen content closed.") != std::string::npos)
                    ++logged;
            }
            return logged;
        };
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        int frame = 0;
        while (events() < size_t(kWantedEvents) && std::chrono::steady_clock::now() < deadline) {
            ++frame;
            for (size_t s = 0; s < slots.size(); ++s) {
                SceneObject* set = slots[s].set.Get();
                if (!set) continue;
                const int phase = frame + int(s);
                {
                    const int request = tally.rewardRequests++;
                    tally.rewardOwner.push_back(slots[s].key);
                    tally.rewardAnswers.push_back(0);
                    auto answer = [&tally, request] {
                        tally.Check();
                        if (++tally.rewardAnswers[request] > 1) ++tally.twice;
                    };
                    set->GetComponent<game::AdmobReward>()->ShowRewardedAd(answer, answer, "stress");
                }
                if (phase % 2 == 0)
                    set->GetComponent<game::AdmobInter>()->ShowAd("stress", [&tally] {
                        tally.Check();
                        ++tally.interCloses;
                    });
                if (phase % 15 == 0) set->GetComponent<game::AdmobBanner>()->LoadAd();
                if (phase % 31 == 0) set->GetComponent<game::AdmobBanner>()->DestroyAd();
            }
            // Every frame a set of formats goes mid-flight and another takes its place (a failed
            // load is never retried, so a set that drew one goes quiet until it is replaced).
            {
                Slot& slot = slots[size_t(frame) % slots.size()];
                if (SceneObject* set = slot.set.Get()) Destroy(*set);
                alive[slot.key] = false;
                slot.key = nextKey++;
                slot.set = Ref<SceneObject>(MakeSet(engine, slot.key, false));
                alive[slot.key] = true;
            }
            // Managers come often: the one that stays, the later ones that destroy themselves
            // with the SDK's start in flight, and now and then the one that stays goes too.
            if (frame % 13 == 0) {
                MakeSet(engine, nextKey++, true);
                ++managersMade;
            }
            if (frame % 50 == 0)
                if (game::AdmobManager* manager = game::AdmobManager::instance()) {
                    manager->ShowReward(nullptr, nullptr, "stress");
                    Destroy(manager->Owner());
                }
            engine.RunFrame();
            if (GetParam() == PlatformClockMode::Real) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        EXPECT_GE(events(), size_t(kWantedEvents)) << "the run ended at the deadline";

        // Drain: no new requests; every show in flight plays out.
        for (int i = 0; i < 240; ++i) {
            engine.RunFrame();
            if (GetParam() == PlatformClockMode::Real) std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        stop = true;
        for (std::thread& thread : threads) thread.join();
        for (int i = 0; i < 120; ++i) {
            engine.RunFrame();
            if (GetParam() == PlatformClockMode::Real) std::this_thread::sleep_for(std::chrono::microseconds(500));
        }

        // Each reward request of a set that lived on was answered exactly once.
        int lost = 0;
        for (size_t request = 0; request < tally.rewardOwner.size(); ++request)
            if (alive[tally.rewardOwner[request]] && tally.rewardAnswers[request] != 1) ++lost;
        EXPECT_EQ(lost, 0);
        // Every closed interstitial called back (sets destroyed mid-show log no close).
        EXPECT_EQ(size_t(tally.interCloses), CountLines(engine.Log(), "Interstitial ad full screen content closed."));
        EXPECT_GT(tally.interCloses, 0);
        EXPECT_GT(CountLines(engine.Log(), "Showing app open ad."), 0u);
        // A format has at most one load in flight, so only a destroyed one leaves a load
        // unanswered; none is answered twice.
        const size_t destroyed = size_t(std::count_if(alive.begin(), alive.end(), [](const auto& e) { return !e.second; }));
        const struct {
            const char* loading;
            const char* loaded;
            const char* failed;
        } formats[] = {
            {"Loading the interstitial ad.", "Interstitial ad loaded with response : ",
             "interstitial ad failed to load an ad with error : "},
            {"Loading the rewarded ad.", "Rewarded ad loaded with response : ",
             "Rewarded ad failed to load an ad with error : "},
            {"Loading the app open ad.", "App open ad loaded with response : ",
             "app open ad failed to load an ad with error : "},
        };
        for (const auto& format : formats) {
            SCOPED_TRACE(format.loading);
            const size_t loads = CountLines(engine.Log(), format.loading);
            const size_t answers = CountLines(engine.Log(), format.loaded) + CountLines(engine.Log(), format.failed);
            EXPECT_LE(answers, loads);
            EXPECT_LE(loads - answers, destroyed + size_t(managersMade));
            EXPECT_GT(loads, size_t(kSets));
        }
    }
    EXPECT_EQ(tally.offMainThread, 0);
    EXPECT_EQ(tally.twice, 0);
}

INSTANTIATE_TEST_SUITE_P(Clocks, AdManagerStress, ::testing::Values(PlatformClockMode::Frame, PlatformClockMode::Real),
                         [](const ::testing::TestParamInfo<PlatformClockMode>& info) {
                             return info.param == PlatformClockMode::Frame ? std::string("FrameClock")
                                                                           : std::string("RealClock");
                         });

}  // namespace
