#pragma once
// FullScreenAd: what the interstitial, rewarded and app-open ads of the ad SDK stand-in share.
// An ad comes from a static Load, shows once, and reports its events (AdEvent lists below) on the
// SDK's thread. Thread-safe.
//
// A show that opens raises, in order: opened, impression, paid; a click for the clickRate share
// of shows; then closed when it ends (a rewarded ad watched to the end gives its reward first).
// A show that cannot open raises failed-to-open: the "fail" outcome (Internal), a second show of
// the same ad (AdReused), a destroyed ad (AdNotReady), or the screen taken by another ad
// (ScreenBusy). Destroy() frees the screen and drops the events of a show in progress. Once the
// engine that loaded it is gone, an ad cannot be shown and reports nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/platform/AdEvent.h"
#include "engine/platform/AdNetworkKey.h"
#include "engine/platform/AdScreen.h"
#include "engine/platform/AdTypes.h"

namespace engine {

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    enum class Format { Interstitial, Rewarded, AppOpen };

    virtual ~FullScreenAd();
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    Format GetFormat() const { return _format; }
    const std::string& UnitId() const { return _unitId; }
    const ResponseInfo& GetResponseInfo() const { return _response; }

    // Loaded, not shown yet, not destroyed, and its SDK still running.
    bool CanShowAd() const;
    void Destroy();
    bool IsDestroyed() const;

    AdEvent<AdValue> OnPaidEvent;
    AdEvent<> OnImpressionEvent;
    AdEvent<> OnClickedEvent;
    AdEvent<> OnOpenedEvent;
    AdEvent<> OnClosedEvent;
    AdEvent<AdError> OnFailedToOpenEvent;

protected:
    FullScreenAd(Format format, std::string unitId, ResponseInfo response, std::weak_ptr<AdNetwork> network,
                 std::shared_ptr<AdScreen> screen);
    void ShowAd(std::function<void(Reward)> onReward);

private:
    friend class AdNetwork;
    // The network's side, all under _mutex.
    std::optional<AdError> BeginShow();    // marks the ad shown, or says why it cannot be
    bool AttachScreen(uint64_t token);     // false when destroyed meanwhile
    uint64_t DetachScreen();               // the token to close; 0 when destroyed meanwhile

    const Format _format;
    const std::string _unitId;
    const ResponseInfo _response;
    const std::weak_ptr<AdNetwork> _network;
    const std::shared_ptr<AdScreen> _screen;
    mutable std::mutex _mutex;
    bool _shown = false;
    bool _destroyed = false;
    uint64_t _screenToken = 0;  // while this ad is on screen
};

class InterstitialAd final : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)>;

    // Main thread: loads through the current engine's ad SDK. `callback` gets the ad or the
    // error on the SDK's thread (wrap it with OnMainThread).
    static void Load(const std::string& unitId, const AdRequest& request, LoadCallback callback);
    void Show() { ShowAd(nullptr); }

    InterstitialAd(AdNetworkKey, std::string unitId, ResponseInfo response, std::weak_ptr<AdNetwork> network,
                   std::shared_ptr<AdScreen> screen)
        : FullScreenAd(Format::Interstitial, std::move(unitId), std::move(response), std::move(network),
                       std::move(screen)) {}
};

class RewardedAd final : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)>;

    static void Load(const std::string& unitId, const AdRequest& request, LoadCallback callback);
    // `onReward` runs on the SDK's thread when the ad has been watched to the end, before closed.
    void Show(std::function<void(Reward)> onReward) { ShowAd(std::move(onReward)); }
    const Reward& GetRewardItem() const { return _reward; }

    RewardedAd(AdNetworkKey, std::string unitId, ResponseInfo response, std::weak_ptr<AdNetwork> network,
               std::shared_ptr<AdScreen> screen, Reward reward)
        : FullScreenAd(Format::Rewarded, std::move(unitId), std::move(response), std::move(network), std::move(screen)),
          _reward(std::move(reward)) {}

private:
    const Reward _reward;
};

class AppOpenAd final : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd>, std::optional<AdError>)>;

    static void Load(const std::string& unitId, ScreenOrientation orientation, const AdRequest& request,
                     LoadCallback callback);
    void Show() { ShowAd(nullptr); }
    ScreenOrientation Orientation() const { return _orientation; }

    AppOpenAd(AdNetworkKey, std::string unitId, ResponseInfo response, std::weak_ptr<AdNetwork> network,
              std::shared_ptr<AdScreen> screen, ScreenOrientation orientation)
        : FullScreenAd(Format::AppOpen, std::move(unitId), std::move(response), std::move(network), std::move(screen)),
          _orientation(orientation) {}

private:
    const ScreenOrientation _orientation;
};

}  // namespace engine
