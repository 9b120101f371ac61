/*
 * Answers bridge calls with scheduled reports: Call draws an outcome and a click, and the worker's
 * tasks then open the ad or page, report result codes and schedule its end. The playing
 * full-screen ad is kept in _playing and the current banner's id in _bannerShow, both under
 * _mutex; later tasks compare ids to learn whether their ad is still the current one. Callbacks
 * are called with the mutex released, so they may call the bridge again.
 */
#include "engine/platform/PublisherBridge.h"

#include <utility>

namespace engine {

namespace {
// The order must match the values of BridgeMethod: FindMethod casts an index to the enum and
// MethodName indexes with it.
constexpr std::array<std::string_view, PublisherBridge::kMethodCount> kMethodNames{
    "showVideo", "showInter", "showInterVideo", "showBanner",
    "hideBanner", "hideInter", "showPrivacy", "jumpLeisureSubject",
};

void Report(const std::shared_ptr<PlatformCallbackReceiver>& callback, int result) {
    if (callback) callback->onResult(result);
}

bool IsInterstitial(BridgeMethod method) {
    return method == BridgeMethod::ShowInter || method == BridgeMethod::ShowInterVideo;
}
}  // namespace

PublisherBridge::PublisherBridge(std::shared_ptr<const PlatformClock> clock, std::shared_ptr<AdScreen> screen,
                                 const PlatformOptions& options)
    : _clock(clock), _screen(std::move(screen)), _options(options), _random(options.seed),
      _worker("publisher bridge", std::move(clock)) {}

PublisherBridge::~PublisherBridge() { Shutdown(); }

std::optional<BridgeMethod> PublisherBridge::FindMethod(std::string_view name) {
    for (size_t i = 0; i < kMethodNames.size(); ++i)
        if (kMethodNames[i] == name) return static_cast<BridgeMethod>(i);
    return std::nullopt;
}

std::string_view PublisherBridge::MethodName(BridgeMethod method) { return kMethodNames[size_t(method)]; }

bool PublisherBridge::TakesCallback(BridgeMethod method) {
    switch (method) {
        case BridgeMethod::ShowVideo:
        case BridgeMethod::ShowInter:
        case BridgeMethod::ShowInterVideo:
        case BridgeMethod::ShowBanner: return true;
        default: return false;
    }
}

void PublisherBridge::Configure(const PlatformOptions& options) {
    std::lock_guard<std::mutex> lock(_mutex);
    _options = options;
    // Reseeding restarts the sequence, so the same calls after the same Configure draw the same
    // outcomes, even if the seed did not change.
    _random.InitState(options.seed);
}

size_t PublisherBridge::CallCount(BridgeMethod method) const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _calls[size_t(method)];
}

// Outcome, click and times are settled here under the lock and captured by the task, so a
// Configure during the latency does not change a call already made.
void PublisherBridge::Call(BridgeMethod method, std::shared_ptr<PlatformCallbackReceiver> callback) {
    AdOutcome outcome;
    bool clicked;
    double latency;
    double video;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        ++_calls[size_t(method)];
        // Every call takes the same draws, so one call's kind never shifts another's outcome.
        outcome = DrawOutcome(_options.policy, _random);
        clicked = DrawChance(_options.clickRate, _random);
        latency = _options.latencySeconds;
        video = _options.videoSeconds;
    }
    switch (method) {
        case BridgeMethod::ShowVideo:
        case BridgeMethod::ShowInter:
        case BridgeMethod::ShowInterVideo:
            _worker.Schedule(latency, [this, method, callback = std::move(callback), outcome, clicked, video] {
                OpenFullScreen(method, callback, outcome, clicked, video);
            });
            break;
        case BridgeMethod::ShowBanner:
            _worker.Schedule(latency, [this, callback = std::move(callback), outcome, clicked, video] {
                OpenBanner(callback, outcome, clicked, video);
            });
            break;
        // Hiding has no latency, but still goes through the worker, so the banner and full-screen
        // state change there in due order.
        case BridgeMethod::HideBanner: _worker.Schedule(0, [this] { HideBannerNow(); }); break;
        case BridgeMethod::HideInter: _worker.Schedule(0, [this] { HideInterNow(); }); break;
        case BridgeMethod::ShowPrivacy:
            _worker.Schedule(latency, [this, video] { OpenPage(OverlayKind::PrivacyPage, video); });
            break;
        case BridgeMethod::JumpLeisureSubject:
            _worker.Schedule(latency, [this, video] { OpenPage(OverlayKind::MoreGamesPage, video); });
            break;
    }
}

void PublisherBridge::OpenFullScreen(BridgeMethod method, const std::shared_ptr<PlatformCallbackReceiver>& callback,
                                     AdOutcome outcome, bool clicked, double videoSeconds) {
    if (outcome == AdOutcome::Silent) return;  // the call is never answered
    if (outcome == AdOutcome::Fail) {
        Report(callback, BridgeResult::Error);
        return;
    }
    // An ad closed early plays half its length: with videoSeconds 5 it ends after 2.5.
    const double play = outcome == AdOutcome::Close ? videoSeconds / 2 : videoSeconds;
    const OverlayKind kind = method == BridgeMethod::ShowVideo ? OverlayKind::RewardedVideo : OverlayKind::Interstitial;
    uint64_t id;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        id = _nextId++;
    }
    // The player closing it early: over, not watched.
    const uint64_t token =
        _screen->TryOpen(kind, play, [this, id] { _worker.Schedule(0, [this, id] { FinishFullScreen(id, false); }); });
    // No token means the screen refused the ad; the caller gets Error alone, with no Show or
    // Close.
    if (token == 0) {
        Report(callback, BridgeResult::Error);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Stored before Show is reported, so a click or finish task can find the ad by its id.
        _playing = Playing{id, method, token, callback};
    }
    Report(callback, BridgeResult::Show);
    // The click comes a quarter into the play time, at 1.25 s of 5, and is looked up by id, so it
    // is dropped if the ad has ended by then.
    if (clicked)
        _worker.Schedule(play / 4, [this, id] { Report(PlayingCallback(id), BridgeResult::Click); });
    const bool watched = outcome == AdOutcome::Succeed;
    _worker.Schedule(play, [this, id, watched] { FinishFullScreen(id, watched); });
}

std::shared_ptr<PlatformCallbackReceiver> PublisherBridge::PlayingCallback(uint64_t id) const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _playing && _playing->id == id ? _playing->callback : nullptr;
}

// Several tasks may try to end one ad: its timer, the player's dismissal or hideInter. The first
// takes _playing out under the lock; the rest find it empty or holding another id and report
// nothing, so Close is sent once.
void PublisherBridge::FinishFullScreen(uint64_t id, bool watched) {
    Playing ended;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (!_playing || _playing->id != id) return;  // closed early by hideInter
        ended = std::move(*_playing);
        _playing.reset();
    }
    // The screen is free before the caller hears Close, so it may show the next ad at once.
    _screen->Close(ended.screenToken);
    if (watched) Report(ended.callback, BridgeResult::Success);
    Report(ended.callback, BridgeResult::Close);
}

void PublisherBridge::HideInterNow() {
    uint64_t id = 0;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // A rewarded video is left playing; only the two interstitial methods can be hidden.
        if (_playing && IsInterstitial(_playing->method)) id = _playing->id;
    }
    // The lock is free between the lookup and this call, which is harmless because
    // FinishFullScreen checks the id again.
    if (id) FinishFullScreen(id, false);
}

void PublisherBridge::OpenBanner(const std::shared_ptr<PlatformCallbackReceiver>& callback, AdOutcome outcome,
                                 bool clicked, double videoSeconds) {
    if (outcome == AdOutcome::Silent) return;
    if (outcome == AdOutcome::Fail) {
        Report(callback, BridgeResult::Error);
        return;
    }
    uint64_t show;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // A new banner takes over the id, which cancels the click and close still pending for the
        // one before it.
        show = _bannerShow = _nextId++;
    }
    _screen->SetBridgeBanner(true);
    Report(callback, BridgeResult::Success);
    Report(callback, BridgeResult::Show);
    auto stillShown = [this, show] {
        std::lock_guard<std::mutex> lock(_mutex);
        return _bannerShow == show;
    };
    if (clicked)
        _worker.Schedule(videoSeconds / 4, [callback, stillShown] {
            if (stillShown()) Report(callback, BridgeResult::Click);
        });
    // Only the Close outcome ends a banner by itself, at half of videoSeconds (2.5 s of 5), after
    // any click at a quarter. Otherwise it stays until hidden or replaced.
    if (outcome == AdOutcome::Close)
        _worker.Schedule(videoSeconds / 2, [this, callback, show] {
            {
                std::lock_guard<std::mutex> lock(_mutex);
                if (_bannerShow != show) return;  // hidden or replaced meanwhile
                _bannerShow = 0;
            }
            _screen->SetBridgeBanner(false);
            Report(callback, BridgeResult::Close);
        });
}

void PublisherBridge::HideBannerNow() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Clearing the id makes the banner's pending click and close do nothing, so its callback
        // hears no Close for a hide.
        _bannerShow = 0;
    }
    _screen->SetBridgeBanner(false);
}

void PublisherBridge::OpenPage(OverlayKind kind, double seconds) {
    const uint64_t token = _screen->TryOpen(kind, seconds);
    if (token == 0) return;  // an ad is on screen: the page is not opened
    // Closes by token, and holds the screen itself rather than the bridge.
    _worker.Schedule(seconds, [screen = _screen, token] { screen->Close(token); });
}

}  // namespace engine
