#pragma once
// MobileAds: starting the ad SDK stand-in. Main thread: the current engine's SDK. The completion
// comes on the SDK's thread after the latency; every call gets one.

#include "engine/platform/AdNetwork.h"

namespace engine {

struct MobileAds {
    static void Initialize(AdNetwork::InitializeCallback onComplete);
    static bool IsInitialized();
};

}  // namespace engine
