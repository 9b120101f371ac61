#pragma once
// Platform: the current engine's PlatformService, home of the ad SDK and publisher bridge
// stand-ins. Their reports come on their own threads: hand each to the main thread with
// OnMainThread (MainThreadGate.h) before reading or changing anything.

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
