/*
 * Guards the life of an ad that shows once: whether it was shown or destroyed, and which screen
 * token it holds. ShowAd passes the ad to its network; BeginShow claims the single show,
 * AttachScreen stores the token and DetachScreen takes it back. Destroy can come between any of
 * these steps, so each copes with it under the mutex.
 */
#include "engine/platform/FullScreenAd.h"

#include "engine/platform/AdNetwork.h"
#include "engine/platform/Platform.h"

namespace engine {

FullScreenAd::FullScreenAd(Format format, std::string unitId, ResponseInfo response, std::weak_ptr<AdNetwork> network,
                           std::shared_ptr<AdScreen> screen)
    : _format(format), _unitId(std::move(unitId)), _response(std::move(response)), _network(std::move(network)),
      _screen(std::move(screen)) {}

FullScreenAd::~FullScreenAd() {
    // An ad dropped while on screen (never destroyed) still gives the screen back.
    if (_screenToken) _screen->Close(_screenToken);
}

bool FullScreenAd::CanShowAd() const {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_shown || _destroyed) return false;
    }
    const std::shared_ptr<AdNetwork> network = _network.lock();
    // Checked after the ad's lock is released, so the answer can be out of date by the time of a
    // show; BeginShow makes the binding check.
    return network && network->IsRunning();
}

void FullScreenAd::Destroy() {
    uint64_t token;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _destroyed = true;
        // Swapping in 0 under the lock means either Destroy or DetachScreen gets the token, not
        // both. The screen is then closed outside the lock.
        token = std::exchange(_screenToken, 0);
    }
    if (token) _screen->Close(token);
}

bool FullScreenAd::IsDestroyed() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _destroyed;
}

void FullScreenAd::ShowAd(std::function<void(Reward)> onReward) {
    // With the network gone nothing happens: no event is raised and `onReward` is not called.
    if (const std::shared_ptr<AdNetwork> network = _network.lock()) network->Show(shared_from_this(), std::move(onReward));
}

std::optional<AdError> FullScreenAd::BeginShow() {
    std::lock_guard<std::mutex> lock(_mutex);
    // Tested first, so an ad both shown and destroyed reports AdNotReady, not AdReused.
    if (_destroyed) return AdError::Make(AdErrorCode::AdNotReady);
    if (_shown) return AdError::Make(AdErrorCode::AdReused);
    // Set under the same lock as the tests, so of two threads showing at once only one gets
    // through. Nothing in this class resets it, even if the show fails later.
    _shown = true;
    return std::nullopt;
}

bool FullScreenAd::AttachScreen(uint64_t token) {
    std::lock_guard<std::mutex> lock(_mutex);
    // On false the token was not stored, so this ad will not close the screen and the token
    // remains the caller's to close.
    if (_destroyed) return false;
    _screenToken = token;
    return true;
}

uint64_t FullScreenAd::DetachScreen() {
    std::lock_guard<std::mutex> lock(_mutex);
    return std::exchange(_screenToken, 0);
}

void InterstitialAd::Load(const std::string& unitId, const AdRequest& request, LoadCallback callback) {
    Platform::Service().Ads().LoadInterstitial(unitId, request, std::move(callback));
}

void RewardedAd::Load(const std::string& unitId, const AdRequest& request, LoadCallback callback) {
    Platform::Service().Ads().LoadRewarded(unitId, request, std::move(callback));
}

void AppOpenAd::Load(const std::string& unitId, ScreenOrientation orientation, const AdRequest& request,
                     LoadCallback callback) {
    Platform::Service().Ads().LoadAppOpen(unitId, orientation, request, std::move(callback));
}

}  // namespace engine
