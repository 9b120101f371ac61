#pragma once
// BannerView: a banner strip of the ad SDK stand-in, created at a screen edge and loaded with a
// request; its events come on the SDK's thread. A loaded banner is on screen (AdScreen) unless
// hidden; loading again replaces its ad in the same view. Thread-safe.
//
// A load that fills raises loaded, then impression and paid while visible; for the clickRate
// share of loads the user clicks it later (clicked, opened; closed when the page goes). A load
// that fails raises load-failed (Network for the "fail" outcome, NoFill, InvalidRequest).
// Destroy() takes it off screen and drops everything it had not reported yet.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "engine/platform/AdEvent.h"
#include "engine/platform/AdNetworkKey.h"
#include "engine/platform/AdScreen.h"
#include "engine/platform/AdTypes.h"

namespace engine {

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    // Main thread: a view of the current engine's ad SDK.
    static std::shared_ptr<BannerView> Create(std::string unitId, AdSize size, AdPosition position);

    BannerView(AdNetworkKey, uint64_t id, std::string unitId, AdSize size, AdPosition position,
               std::weak_ptr<AdNetwork> network, std::shared_ptr<AdScreen> screen);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void LoadAd(const AdRequest& request);
    void Show();  // before its first load: it shows as soon as it has an ad
    void Hide();
    void Destroy();

    bool IsLoaded() const;
    bool IsVisible() const;
    bool IsDestroyed() const;
    ResponseInfo GetResponseInfo() const;  // of the latest filled load
    const std::string& UnitId() const { return _unitId; }
    AdSize GetSize() const { return _size; }
    AdPosition GetPosition() const { return _position; }

    AdEvent<> OnLoadedEvent;
    AdEvent<AdError> OnLoadFailedEvent;
    AdEvent<AdValue> OnPaidEvent;
    AdEvent<> OnImpressionEvent;
    AdEvent<> OnClickedEvent;
    AdEvent<> OnOpenedEvent;
    AdEvent<> OnClosedEvent;

private:
    friend class AdNetwork;
    bool CompleteLoad(ResponseInfo response);  // false when destroyed meanwhile; under _mutex
    void UpdateScreenLocked();

    const uint64_t _id;
    const std::string _unitId;
    const AdSize _size;
    const AdPosition _position;
    const std::weak_ptr<AdNetwork> _network;
    const std::shared_ptr<AdScreen> _screen;
    mutable std::mutex _mutex;
    bool _loaded = false;
    bool _hidden = false;
    bool _destroyed = false;
    ResponseInfo _response;
};

}  // namespace engine
