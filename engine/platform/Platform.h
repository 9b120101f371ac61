#pragma once
// engine/platform owns the stand-ins for the two outside components a phone build talks to: the
// publisher's bridge (JSBridge and PlatformClass, reporting through NativeCallback) and the
// mobile ad SDK (MobileAds, BannerView, InterstitialAd, RewardedAd, AppOpenAd,
// AppStateNotifier). Like real ones they answer late, on threads of their own, with outcomes set
// by an AdPolicy (--ads), and they never touch engine state. Game code hands every report to the
// main thread with OnMainThread (MainThreadGate.h) before it reads or changes anything; the
// renderer draws what they show from AdScreen. All of it lives in the current engine's
// PlatformService, which joins its threads when the engine goes.

#include "engine/platform/PlatformOptions.h"
#include "engine/platform/PlatformService.h"

namespace engine {

struct Platform {
    // Main thread: the current engine's service, made with default options on first use.
    static PlatformService& Service();
    // Makes the service of `engine` with these options, or reconfigures the one it has (the
    // clock mode must stay the one it was made with). The app calls it at start-up.
    static PlatformService& Install(Engine& engine, const PlatformOptions& options);
};

}  // namespace engine
