/*
 * Decides from three flags (loaded, hidden, destroyed) whether a banner strip is on the screen.
 * LoadAd hands the view to the network, and CompleteLoad records a filled load. Each flag change
 * happens under the view's mutex and is followed by UpdateScreenLocked, which brings AdScreen in
 * line. Destroyed is final: no method clears it.
 */
#include "engine/platform/BannerView.h"

#include "engine/platform/AdNetwork.h"
#include "engine/platform/Platform.h"

namespace engine {

std::shared_ptr<BannerView> BannerView::Create(std::string unitId, AdSize size, AdPosition position) {
    return Platform::Service().Ads().CreateBanner(std::move(unitId), size, position);
}

BannerView::BannerView(AdNetworkKey, uint64_t id, std::string unitId, AdSize size, AdPosition position,
                       std::weak_ptr<AdNetwork> network, std::shared_ptr<AdScreen> screen)
    : _id(id), _unitId(std::move(unitId)), _size(size), _position(position), _network(std::move(network)),
      _screen(std::move(screen)) {}

// Covers a view released without Destroy(). Hiding an id that is not listed does nothing, so
// hiding twice is harmless.
BannerView::~BannerView() { _screen->HideBanner(_id); }

void BannerView::LoadAd(const AdRequest& request) {
    if (IsDestroyed()) return;
    // shared_from_this() requires the view to be owned by a shared_ptr. If the network is gone,
    // the request is dropped and no event is raised from here.
    if (const std::shared_ptr<AdNetwork> network = _network.lock()) network->LoadBanner(shared_from_this(), request);
}

void BannerView::Show() {
    std::lock_guard<std::mutex> lock(_mutex);
    _hidden = false;
    UpdateScreenLocked();
}

void BannerView::Hide() {
    std::lock_guard<std::mutex> lock(_mutex);
    _hidden = true;
    UpdateScreenLocked();
}

void BannerView::Destroy() {
    std::lock_guard<std::mutex> lock(_mutex);
    _destroyed = true;
    UpdateScreenLocked();
}

bool BannerView::IsLoaded() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _loaded && !_destroyed;
}

bool BannerView::IsVisible() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _loaded && !_hidden && !_destroyed;
}

bool BannerView::IsDestroyed() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _destroyed;
}

ResponseInfo BannerView::GetResponseInfo() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _response;
}

bool BannerView::CompleteLoad(ResponseInfo response) {
    std::lock_guard<std::mutex> lock(_mutex);
    // Destroy() can run while a load is under way, so the check in LoadAd is not enough. The
    // stored response stays as it was.
    if (_destroyed) return false;
    _loaded = true;
    _response = std::move(response);
    UpdateScreenLocked();
    return true;
}

// The caller must hold _mutex. AdScreen takes its own lock inside it and never calls back into a
// view, so the two locks are not taken in reverse order.
void BannerView::UpdateScreenLocked() {
    // Under the view's lock, so the screen sees this view's changes in the order they happened.
    if (_loaded && !_hidden && !_destroyed)
        _screen->ShowBanner({_id, _position, _size});
    else
        _screen->HideBanner(_id);
}

}  // namespace engine
