#pragma once
// AdScreen: what the stand-ins have on the phone's screen, for the renderer to draw over the
// game (a full-screen video or page with its countdown, banner strips). One full-screen item at
// a time: the bridge and the ad SDK both take the screen here and are refused while it is taken.
// The player may close a full-screen item before it ends (Dismiss, from the window's input);
// where its close button and the banner strips are on screen is AdOverlayLayout.
// Thread-safe; read it with Read() once per frame (it reuses the caller's storage).

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/platform/AdTypes.h"
#include "engine/platform/PlatformClock.h"

namespace engine {

enum class OverlayKind { None, RewardedVideo, Interstitial, AppOpen, PrivacyPage, MoreGamesPage };

struct BannerSlot {
    uint64_t id = 0;
    AdPosition position = AdPosition::Bottom;
    AdSize size;
};

struct AdScreenState {
    OverlayKind overlay = OverlayKind::None;
    float secondsLeft = 0;        // until the full-screen item closes by itself
    bool bridgeBanner = false;    // the publisher bridge's banner strip
    std::vector<BannerSlot> banners;  // the ad SDK's visible banner views, oldest first

    bool IsShowingVideo() const {
        return overlay == OverlayKind::RewardedVideo || overlay == OverlayKind::Interstitial ||
               overlay == OverlayKind::AppOpen;
    }
};

class AdScreen {
public:
    explicit AdScreen(std::shared_ptr<const PlatformClock> clock) : _clock(std::move(clock)) {}

    // Takes the screen for `seconds`; returns the token that closes it, or 0 when it is taken.
    // `onDismiss` runs if the player closes the item first (on the caller of Dismiss, outside
    // the screen's lock: it should only hand the news to its own thread).
    uint64_t TryOpen(OverlayKind kind, double seconds, std::function<void()> onDismiss = {});
    // Only the holder's token closes; a stale one does nothing.
    void Close(uint64_t token);
    bool IsBusy() const;
    // The player closed the full-screen item (its close button): the screen is free at once and
    // its holder hears of it. False when nothing was on screen.
    bool Dismiss();
    // Drops every kept onDismiss; the platform service calls it once its stand-ins have stopped.
    void ForgetDismissals();

    void SetBridgeBanner(bool visible);
    void ShowBanner(const BannerSlot& slot);  // replaces the slot with the same id
    void HideBanner(uint64_t id);

    void Read(AdScreenState& out) const;
    AdScreenState State() const;

private:
    const std::shared_ptr<const PlatformClock> _clock;
    mutable std::mutex _mutex;
    OverlayKind _overlay = OverlayKind::None;
    uint64_t _holder = 0;
    uint64_t _nextToken = 1;
    double _closesAt = 0;
    std::function<void()> _onDismiss;  // the holder's
    bool _bridgeBanner = false;
    std::vector<BannerSlot> _banners;
};

}  // namespace engine
