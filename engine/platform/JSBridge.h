#pragma once
// JSBridge: the publisher's platform bridge, "com.qk.mini_game.JSBridge", as game code calls it:
// one static call per operation, each passing a proxy that implements PlatformCallbackReceiver. Results
// come on the bridge's thread (see PublisherBridge for what each call reports); wrap the proxy
// with OnMainThread before passing it. Main thread: the calls go to the current engine's bridge.

#include <memory>
#include <string_view>

#include "engine/platform/PlatformCallbackReceiver.h"

namespace engine {

class JSBridge {
public:
    static constexpr std::string_view kClassName = "com.qk.mini_game.JSBridge";

    static void showVideo(std::shared_ptr<PlatformCallbackReceiver> callback);
    static void showInter(std::shared_ptr<PlatformCallbackReceiver> callback);
    static void showInterVideo(std::shared_ptr<PlatformCallbackReceiver> callback);
    static void showBanner(std::shared_ptr<PlatformCallbackReceiver> callback);
    static void hideBanner();
    static void hideInter();
    static void showPrivacy();
    static void jumpLeisureSubject();
};

}  // namespace engine
