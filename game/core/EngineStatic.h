#pragma once
// What the game keeps "for the life of the process" (singleton records, the event hub, pools,
// the saved-data cache, the loader's state) lives as long as the current Engine instead, so
// every test that makes a fresh Engine starts from nothing.

#include "engine/core/CurrentWorld.h"

namespace game {

// The current engine's one T, made on first use. T needs a default constructor.
template <class T>
T& EngineStatic() {
    if (T* existing = engine::FindCurrentService<T>()) return *existing;
    return engine::EmplaceCurrentService<T>();
}

}  // namespace game
