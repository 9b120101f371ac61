#pragma once
// NativeCallback: the game's result proxy for the publisher bridge. One is made per bridge
// call; the bridge reports through onResult, which turns the code into an AdState for the
// callback and writes the code to standard output. Sdk hands the proxy to the main thread
// first, so the callback runs there, in a frame, possibly long after the call: capture Refs,
// never raw pointers to components.

#include <functional>
#include <utility>

#include "engine/platform/PlatformCallbackReceiver.h"
#include "game/monetization/AdState.h"

namespace game {

class NativeCallback final : public engine::PlatformCallbackReceiver {
public:
    using Action = std::function<void(AdState)>;

    explicit NativeCallback(Action callback = {}) : callbackAction(std::move(callback)) {}

    // May be empty: the proxy then ignores every result and writes nothing.
    Action callbackAction;

    void setListener(Action callback) { callbackAction = std::move(callback); }
    void onResult(int adState) override;
};

}  // namespace game
