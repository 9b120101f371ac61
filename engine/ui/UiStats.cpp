/*
 * Finds the engine's counters, or creates them on the first request.
 */
#include "engine/ui/UiStats.h"

#include "engine/core/Engine.h"

namespace engine {

UiStats& UiStats::Of(Engine& engine) {
    if (auto* stats = engine.FindService<UiStats>()) return *stats;
    return engine.EmplaceService<UiStats>();
}

}  // namespace engine
