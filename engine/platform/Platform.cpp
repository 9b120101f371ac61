/*
 * Finds or creates the PlatformService an engine holds. Whichever of Service() and Install() runs
 * first fixes the clock mode, so an Install with non-default options belongs before any Service()
 * call.
 */
#include "engine/platform/Platform.h"

#include "engine/core/Engine.h"

namespace engine {

PlatformService& Platform::Service() {
    Engine& engine = Engine::Current();
    if (auto* service = engine.FindService<PlatformService>()) return *service;
    return engine.EmplaceService<PlatformService>(engine);
}

PlatformService& Platform::Install(Engine& engine, const PlatformOptions& options) {
    if (auto* service = engine.FindService<PlatformService>()) {
        service->Configure(options);
        return *service;
    }
    return engine.EmplaceService<PlatformService>(engine, options);
}

}  // namespace engine
