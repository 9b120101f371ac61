#pragma once
// What the game keeps "for the life of the process" (singleton records, the event hub, pools,
// the saved-data cache, the loader's state) lives as long as the current Engine instead, so
// every test that makes a fresh Engine starts from nothing.

#include "engine/core/Engine.h"

namespace game {

// The current engine's one T, made on first use. T needs a default constructor.
template <class T>
T& EngineStatic() {
    engine::Engine& world = engine::Engine::Current();
    if (T* existing = world.FindService<T>()) return *existing;
    return world.EmplaceService<T>();
}

}  // namespace game
