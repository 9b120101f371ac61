#pragma once
// Sdk: the publisher bridge as the game calls it: each operation is one static call on
// "com.qk.mini_game.JSBridge", which shows a rewarded video, an interstitial, a banner or one of
// the publisher's pages. Results come on the bridge's own thread; each is handed to the main
// thread before the callback sees it (see NativeCallback). A form without a callback still
// passes a proxy, one with an empty callback. showVideo's caller waits a bounded time for the
// bridge's first answer (VideoAnswerWait): a bridge that says nothing ends as ERROR.

#include <functional>
#include <memory>

#include "engine/platform/PlatformClass.h"
#include "game/monetization/AdState.h"

namespace game {

class Sdk {
public:
    using Callback = std::function<void(AdState)>;

    static void showVideo(Callback callback);
    static void showInter();
    static void showInter(Callback callback);
    static void showInterVideo();
    static void showInterVideo(Callback callback);
    static void showBanner();
    static void showBanner(Callback callback);
    static void hideBanner();
    static void hideInter();
    static void showPrivacy();
    static void showMoreGame();

private:
    // The bridge class handle, made on the first use of Sdk in the current engine.
    struct Handle {
        engine::PlatformClass jc{"com.qk.mini_game.JSBridge"};
    };
    static const engine::PlatformClass& jc();
    static void CallWithProxy(const char* method, Callback callback);
};

}  // namespace game
