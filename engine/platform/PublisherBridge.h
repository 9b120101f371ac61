#pragma once
// PublisherBridge: the stand-in for the publisher's platform bridge behind JSBridge. Thread-safe:
// Call() may come from any thread; every result is reported through the caller's PlatformCallbackReceiver
// on the bridge's own thread, `latencySeconds` after the call.
//
// What each call reports, by outcome (the policy's, or a random draw per call):
//   showVideo, showInter, showInterVideo: succeed -> Show, then after videoSeconds Success,
//     Close; close -> Show, Close after half the video; fail -> Error. A Click comes a quarter
//     into the video for the clickRate share of calls. Error also when the screen is taken.
//   showBanner: succeed or close -> Success, Show (close: the user closes it after half a video,
//     Close); fail -> Error.
//   hideInter: closes a playing interstitial at once (Close, no Success). hideBanner hides it.
//   showPrivacy, jumpLeisureSubject: a page on screen for videoSeconds; no results.
//   silent: the show calls report nothing and show nothing, ever.
// The overlay is visible through AdScreen while it plays; the player closing a video early
// (AdScreen::Dismiss) reports Close without Success.

#include <array>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

#include "engine/core/RandomSource.h"
#include "engine/platform/AdScreen.h"
#include "engine/platform/PlatformCallbackReceiver.h"
#include "engine/platform/PlatformOptions.h"
#include "engine/platform/PlatformWorker.h"

namespace engine {

enum class BridgeMethod {
    ShowVideo,
    ShowInter,
    ShowInterVideo,
    ShowBanner,
    HideBanner,
    HideInter,
    ShowPrivacy,
    JumpLeisureSubject,
};

class PublisherBridge {
public:
    static constexpr size_t kMethodCount = 8;

    PublisherBridge(std::shared_ptr<const PlatformClock> clock, std::shared_ptr<AdScreen> screen,
                    const PlatformOptions& options);
    ~PublisherBridge();

    // The bridge's method names ("showVideo", ..., "jumpLeisureSubject").
    static std::optional<BridgeMethod> FindMethod(std::string_view name);
    static std::string_view MethodName(BridgeMethod method);
    static bool TakesCallback(BridgeMethod method);

    // Later calls use these; the outcome draws restart from the seed.
    void Configure(const PlatformOptions& options);
    // Any thread. `callback` may be null: the bridge then shows without reporting.
    void Call(BridgeMethod method, std::shared_ptr<PlatformCallbackReceiver> callback = nullptr);
    size_t CallCount(BridgeMethod method) const;

    PlatformWorker& Worker() { return _worker; }
    // Drops undelivered results and joins the thread (see PlatformWorker::Stop).
    void Shutdown() { _worker.Stop(); }

private:
    struct Playing {
        uint64_t id = 0;
        BridgeMethod method = BridgeMethod::ShowVideo;
        uint64_t screenToken = 0;
        std::shared_ptr<PlatformCallbackReceiver> callback;
    };

    void OpenFullScreen(BridgeMethod method, const std::shared_ptr<PlatformCallbackReceiver>& callback,
                        AdOutcome outcome, bool clicked, double videoSeconds);
    void FinishFullScreen(uint64_t id, bool watched);
    std::shared_ptr<PlatformCallbackReceiver> PlayingCallback(uint64_t id) const;
    void OpenBanner(const std::shared_ptr<PlatformCallbackReceiver>& callback, AdOutcome outcome, bool clicked,
                    double videoSeconds);
    void HideBannerNow();
    void HideInterNow();
    void OpenPage(OverlayKind kind, double seconds);

    const std::shared_ptr<const PlatformClock> _clock;
    const std::shared_ptr<AdScreen> _screen;
    mutable std::mutex _mutex;
    PlatformOptions _options;            // guarded by _mutex
    RandomSource _random;                // guarded by _mutex
    std::array<size_t, kMethodCount> _calls{};
    std::optional<Playing> _playing;     // the bridge's full-screen ad, if one is on screen
    uint64_t _nextId = 1;
    uint64_t _bannerShow = 0;            // which showBanner the visible banner came from; 0 when hidden
    PlatformWorker _worker;              // last: stopped first, before the state its tasks use
};

}  // namespace engine
