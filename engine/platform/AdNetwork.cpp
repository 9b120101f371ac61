/*
 * Simulates an ad SDK: each request is decided by a seeded random draw on the caller's thread, and
 * its result is delivered later as a task on one worker. Loads go through TakeDraw, LoadError and
 * MakeResponse, then hand the callback an ad or an error. A full-screen show runs from Show to
 * OpenShow to FinishShow, and the ad's screen token decides who may end it. Options, random
 * stream, serial counter and flags are shared under _mutex, which no callback or event handler is
 * run under. Tasks hold ads and banners by shared pointer, while those objects get only a weak
 * reference back to the network.
 */
#include "engine/platform/AdNetwork.h"

#include <utility>

namespace engine {

namespace {
// The ad SDK draws from a stream of its own, so bridge calls never shift its fill pattern.
uint32_t AdSeed(uint32_t seed) { return seed ^ 0x5bd1e995u; }

constexpr const char* kAdapter = "engine.platform.StandInAdNetwork";

OverlayKind OverlayFor(FullScreenAd::Format format) {
    switch (format) {
        case FullScreenAd::Format::Interstitial: return OverlayKind::Interstitial;
        case FullScreenAd::Format::Rewarded: return OverlayKind::RewardedVideo;
        case FullScreenAd::Format::AppOpen: return OverlayKind::AppOpen;
    }
    // Reached only by a value outside the enumerators.
    return OverlayKind::Interstitial;
}
}  // namespace

AdNetwork::AdNetwork(std::shared_ptr<const PlatformClock> clock, std::shared_ptr<AdScreen> screen,
                     const PlatformOptions& options)
    : _clock(clock), _screen(std::move(screen)), _options(options), _random(AdSeed(options.seed)),
      _worker("ad sdk", std::move(clock)), _appState(_worker) {}

// Tasks capture a bare this, so the worker is stopped here, before any member is destroyed.
AdNetwork::~AdNetwork() { Shutdown(); }

// Restarts the random stream from the new seed but leaves the serial counter running, so ids go on
// without repeating. Work already scheduled keeps the draw it was given.
void AdNetwork::Configure(const PlatformOptions& options) {
    std::lock_guard<std::mutex> lock(_mutex);
    _options = options;
    _random.InitState(AdSeed(options.seed));
}

void AdNetwork::Shutdown() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _running = false;
    }
    // Called after the lock is released, because tasks may need _mutex themselves, as the one from
    // Initialize does.
    _worker.Stop();
}

bool AdNetwork::IsRunning() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _running;
}

// Settles everything chance decides about one request in a single locked step, so results follow
// the order of the requests and not the worker's timing. Changing the order of the draws changes
// what a given seed produces.
AdNetwork::Draw AdNetwork::TakeDraw() {
    std::lock_guard<std::mutex> lock(_mutex);
    Draw draw;
    draw.outcome = DrawOutcome(_options.policy, _random);
    draw.filled = DrawChance(_options.fillRate, _random);
    draw.clicked = DrawChance(_options.clickRate, _random);
    draw.value = {_random.Range(1000, 50000), "USD"};
    draw.latency = _options.latencySeconds;
    draw.video = _options.videoSeconds;
    draw.reward = {_options.rewardType, _options.rewardAmount};
    // CreateBanner takes its ids from this counter too, so a banner and a response never share a
    // number.
    draw.serial = _nextSerial++;
    return draw;
}

// The first match wins: an empty unit id is InvalidRequest even when the draw says Fail, and Fail
// hides a missing fill. A Close outcome matters only to shows, so a filled load with it succeeds.
std::optional<AdError> AdNetwork::LoadError(const std::string& unitId, const Draw& draw) const {
    if (unitId.empty()) return AdError::Make(AdErrorCode::InvalidRequest);
    if (draw.outcome == AdOutcome::Fail) return AdError::Make(AdErrorCode::Network);
    if (!draw.filled) return AdError::Make(AdErrorCode::NoFill);
    return std::nullopt;
}

ResponseInfo AdNetwork::MakeResponse(const std::string& unitId, const AdRequest& request, const Draw& draw) const {
    return {"standin-" + std::to_string(draw.serial), kAdapter, unitId, request.keywords};
}

void AdNetwork::Initialize(InitializeCallback onComplete) {
    const Draw draw = TakeDraw();
    // The drawn outcome is not looked at: initialization completes even on a Fail or Silent draw,
    // and only the latency is used.
    _worker.Schedule(draw.latency, [this, onComplete = std::move(onComplete)] {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _initialized = true;
        }
        // The flag is already set and the lock released, so the callback may call IsInitialized
        // without deadlocking on the non-recursive mutex.
        if (onComplete) onComplete({true, kAdapter, "The stand-in ad network is ready."});
    });
}

bool AdNetwork::IsInitialized() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _initialized;
}

void AdNetwork::LoadInterstitial(const std::string& unitId, const AdRequest& request,
                                 InterstitialAd::LoadCallback callback) {
    const Draw draw = TakeDraw();
    // Silent means the callback is never called, neither with an ad nor with an error. The draw
    // has been taken all the same, so the serial has advanced.
    if (draw.outcome == AdOutcome::Silent) return;
    _worker.Schedule(draw.latency, [this, unitId, response = MakeResponse(unitId, request, draw),
                                    error = LoadError(unitId, draw), callback = std::move(callback)] {
        if (!callback) return;
        if (error) return callback(nullptr, error);
        callback(std::make_shared<InterstitialAd>(AdNetworkKey{}, unitId, response, weak_from_this(), _screen),
                 std::nullopt);
    });
}

void AdNetwork::LoadRewarded(const std::string& unitId, const AdRequest& request, RewardedAd::LoadCallback callback) {
    const Draw draw = TakeDraw();
    if (draw.outcome == AdOutcome::Silent) return;
    _worker.Schedule(draw.latency, [this, unitId, response = MakeResponse(unitId, request, draw),
                                    error = LoadError(unitId, draw), reward = draw.reward,
                                    callback = std::move(callback)] {
        if (!callback) return;
        if (error) return callback(nullptr, error);
        callback(std::make_shared<RewardedAd>(AdNetworkKey{}, unitId, response, weak_from_this(), _screen, reward),
                 std::nullopt);
    });
}

void AdNetwork::LoadAppOpen(const std::string& unitId, ScreenOrientation orientation, const AdRequest& request,
                            AppOpenAd::LoadCallback callback) {
    const Draw draw = TakeDraw();
    if (draw.outcome == AdOutcome::Silent) return;
    _worker.Schedule(draw.latency, [this, unitId, orientation, response = MakeResponse(unitId, request, draw),
                                    error = LoadError(unitId, draw), callback = std::move(callback)] {
        if (!callback) return;
        if (error) return callback(nullptr, error);
        callback(std::make_shared<AppOpenAd>(AdNetworkKey{}, unitId, response, weak_from_this(), _screen, orientation),
                 std::nullopt);
    });
}

std::shared_ptr<BannerView> AdNetwork::CreateBanner(std::string unitId, AdSize size, AdPosition position) {
    uint64_t id;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        id = _nextSerial++;
    }
    return std::make_shared<BannerView>(AdNetworkKey{}, id, std::move(unitId), size, position, weak_from_this(),
                                        _screen);
}

void AdNetwork::Show(const std::shared_ptr<FullScreenAd>& ad, std::function<void(Reward)> onReward) {
    const Draw draw = TakeDraw();
    // A refusal is tested before Silent, so it is always scheduled for reporting, and it arrives
    // through the event after the latency, not from inside Show.
    if (std::optional<AdError> refused = ad->BeginShow()) {
        _worker.Schedule(draw.latency, [ad, error = *refused] { ad->OnFailedToOpenEvent.Raise(error); });
        return;
    }
    if (draw.outcome == AdOutcome::Silent) return;
    _worker.Schedule(draw.latency, [this, ad, onReward = std::move(onReward), draw] { OpenShow(ad, onReward, draw); });
}

void AdNetwork::OpenShow(const std::shared_ptr<FullScreenAd>& ad, std::function<void(Reward)> onReward,
                         const Draw& draw) {
    if (ad->IsDestroyed()) return;
    if (draw.outcome == AdOutcome::Fail) {
        ad->OnFailedToOpenEvent.Raise(AdError::Make(AdErrorCode::Internal));
        return;
    }
    // With a 40-second video, Close plays 20 seconds and a click would come at 5; Succeed plays
    // all 40, with the click at 10.
    const double play = draw.outcome == AdOutcome::Close ? draw.video / 2 : draw.video;
    // The player closing it early: closed, and a rewarded ad gives nothing.
    const uint64_t token = _screen->TryOpen(OverlayFor(ad->GetFormat()), play, [network = weak_from_this(), ad] {
        if (const std::shared_ptr<AdNetwork> self = network.lock())
            self->_worker.Schedule(0, [ad] { FinishShow(ad, nullptr, {}); });
    });
    if (token == 0) {
        ad->OnFailedToOpenEvent.Raise(AdError::Make(AdErrorCode::ScreenBusy));
        return;
    }
    // If the ad does not take the token, nothing else would return the screen, so it is closed
    // here and no event is raised.
    if (!ad->AttachScreen(token)) {
        _screen->Close(token);
        return;
    }
    // Each event checks again: the game may destroy the ad from any of these handlers.
    ad->OnOpenedEvent.Raise();
    if (!ad->IsDestroyed()) ad->OnImpressionEvent.Raise();
    if (!ad->IsDestroyed()) ad->OnPaidEvent.Raise(draw.value);
    if (draw.clicked)
        _worker.Schedule(play / 4, [ad] {
            if (!ad->IsDestroyed()) ad->OnClickedEvent.Raise();
        });
    // Only Close can still get here besides Succeed, and it must not pay out when its shortened
    // play ends.
    if (draw.outcome != AdOutcome::Succeed) onReward = nullptr;
    _worker.Schedule(play, [ad, onReward = std::move(onReward), reward = draw.reward] {
        FinishShow(ad, onReward, reward);
    });
}

void AdNetwork::FinishShow(const std::shared_ptr<FullScreenAd>& ad, const std::function<void(Reward)>& onReward,
                           const Reward& reward) {
    // Whichever comes first, the end of the video or the player's close, ends the show.
    const uint64_t held = ad->DetachScreen();
    if (held == 0) return;  // ended already, or destroyed while showing (it gave the screen back)
    if (onReward) onReward(reward);
    // The screen is given back before the closed event, so a handler that starts another show does
    // not find this ad's overlay in the way.
    ad->_screen->Close(held);
    ad->OnClosedEvent.Raise();
}

void AdNetwork::LoadBanner(std::shared_ptr<BannerView> banner, const AdRequest& request) {
    const Draw draw = TakeDraw();
    if (draw.outcome == AdOutcome::Silent) return;
    // Error and response are worked out before the capture below moves the banner pointer away.
    std::optional<AdError> error = LoadError(banner->UnitId(), draw);
    ResponseInfo response = MakeResponse(banner->UnitId(), request, draw);
    _worker.Schedule(draw.latency, [this, banner = std::move(banner), error = std::move(error),
                                    response = std::move(response), draw] {
        if (banner->IsDestroyed()) return;
        if (error) return banner->OnLoadFailedEvent.Raise(*error);
        FinishBannerLoad(banner, response, draw);
    });
}

void AdNetwork::FinishBannerLoad(const std::shared_ptr<BannerView>& banner, ResponseInfo response, const Draw& draw) {
    if (!banner->CompleteLoad(std::move(response))) return;
    banner->OnLoadedEvent.Raise();
    // A banner that is hidden when its load completes counts no impression and earns nothing for
    // that load.
    if (banner->IsVisible()) {
        banner->OnImpressionEvent.Raise();
        if (!banner->IsDestroyed()) banner->OnPaidEvent.Raise(draw.value);
    }
    if (!draw.clicked) return;
    // The user taps the strip a while later; its landing page stays up for half a video.
    _worker.Schedule(draw.video / 4, [this, banner, draw] {
        if (!banner->IsVisible()) return;
        banner->OnClickedEvent.Raise();
        if (!banner->IsDestroyed()) banner->OnOpenedEvent.Raise();
        _worker.Schedule(draw.video / 2, [banner] {
            // Tests for destruction, not visibility, so a banner hidden while its landing page is
            // up still gets the closed event that pairs with opened.
            if (!banner->IsDestroyed()) banner->OnClosedEvent.Raise();
        });
    });
}

}  // namespace engine
