#pragma once
// PlatformCallbackReceiver: the result interface of the publisher bridge (on the platform side
// "com.qk.Interface.NativeCallback").
// A caller passes a proxy implementing it with each bridge call; the bridge calls onResult with a
// result code (BridgeResult) from a thread of its own, possibly several times per call.

#include <string_view>

namespace engine {

class PlatformCallbackReceiver {
public:
    static constexpr std::string_view kInterfaceName = "com.qk.Interface.NativeCallback";

    virtual ~PlatformCallbackReceiver() = default;
    virtual void onResult(int result) = 0;
};

// The codes the bridge reports.
struct BridgeResult {
    static constexpr int Error = 0;    // nothing was shown
    static constexpr int Success = 1;  // watched to the end (or a banner loaded)
    static constexpr int Show = 2;     // now on screen
    static constexpr int Close = 3;    // gone from the screen
    static constexpr int Click = 4;    // the user tapped it
};

}  // namespace engine
