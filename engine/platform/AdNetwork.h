#pragma once
// AdNetwork: the stand-in for the mobile ad SDK behind MobileAds, BannerView, InterstitialAd,
// RewardedAd, AppOpenAd and AppStateNotifier. Thread-safe: requests may come from any thread;
// every answer (initialization, loads, ad events, application states) comes on the network's
// own thread, `latencySeconds` after the request.
//
// Outcomes: the policy (or a random draw per request) decides. A load with the "fail" outcome
// gets a Network error; otherwise it fills for the fillRate share of loads and gets NoFill for
// the rest; an empty unit identifier is an InvalidRequest. A show plays for videoSeconds when
// "succeed", half of it when "close" (a rewarded ad then gives no reward), and fails to open when
// "fail"; the player may close it earlier (AdScreen::Dismiss: closed, no reward). With the
// "silent" outcome a load or a show is never answered. Every request takes the same draws from the network's generator, seeded by the
// options, so a sequence of requests from one thread gets the same answers on every run.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/RandomSource.h"
#include "engine/platform/AdScreen.h"
#include "engine/platform/AppStateNotifier.h"
#include "engine/platform/BannerView.h"
#include "engine/platform/FullScreenAd.h"
#include "engine/platform/PlatformOptions.h"
#include "engine/platform/PlatformWorker.h"

namespace engine {

class AdNetwork : public std::enable_shared_from_this<AdNetwork> {
public:
    using InitializeCallback = std::function<void(InitializationStatus)>;

    AdNetwork(std::shared_ptr<const PlatformClock> clock, std::shared_ptr<AdScreen> screen,
              const PlatformOptions& options);
    ~AdNetwork();
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    // Later requests use these; the draws restart from the seed.
    void Configure(const PlatformOptions& options);

    // Every call gets its own completion; loads need not wait for it.
    void Initialize(InitializeCallback onComplete);
    bool IsInitialized() const;

    void LoadInterstitial(const std::string& unitId, const AdRequest& request, InterstitialAd::LoadCallback callback);
    void LoadRewarded(const std::string& unitId, const AdRequest& request, RewardedAd::LoadCallback callback);
    void LoadAppOpen(const std::string& unitId, ScreenOrientation orientation, const AdRequest& request,
                     AppOpenAd::LoadCallback callback);
    std::shared_ptr<BannerView> CreateBanner(std::string unitId, AdSize size, AdPosition position);

    AppStateNotifier& AppState() { return _appState; }
    PlatformWorker& Worker() { return _worker; }
    // Drops unreported answers and joins the thread (see PlatformWorker::Stop). Ads kept past
    // this cannot be shown.
    void Shutdown();
    bool IsRunning() const;

private:
    friend class FullScreenAd;
    friend class BannerView;

    // One request's draws, made at request time.
    struct Draw {
        AdOutcome outcome = AdOutcome::Succeed;
        bool filled = true;
        bool clicked = false;
        AdValue value;
        double latency = 0;
        double video = 0;
        Reward reward;
        uint64_t serial = 0;
    };
    Draw TakeDraw();
    std::optional<AdError> LoadError(const std::string& unitId, const Draw& draw) const;
    ResponseInfo MakeResponse(const std::string& unitId, const AdRequest& request, const Draw& draw) const;

    void Show(const std::shared_ptr<FullScreenAd>& ad, std::function<void(Reward)> onReward);
    void OpenShow(const std::shared_ptr<FullScreenAd>& ad, std::function<void(Reward)> onReward, const Draw& draw);
    static void FinishShow(const std::shared_ptr<FullScreenAd>& ad, const std::function<void(Reward)>& onReward,
                           const Reward& reward);
    void LoadBanner(std::shared_ptr<BannerView> banner, const AdRequest& request);
    void FinishBannerLoad(const std::shared_ptr<BannerView>& banner, ResponseInfo response, const Draw& draw);

    const std::shared_ptr<const PlatformClock> _clock;
    const std::shared_ptr<AdScreen> _screen;
    mutable std::mutex _mutex;
    PlatformOptions _options;  // guarded by _mutex
    RandomSource _random;      // guarded by _mutex
    uint64_t _nextSerial = 1;
    bool _initialized = false;
    bool _running = true;
    PlatformWorker _worker;
    AppStateNotifier _appState;  // after the worker it schedules on
};

}  // namespace engine
