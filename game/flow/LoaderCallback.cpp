/*
 * Calls the Loader once per instance; a reloaded scene's new instance starts with the flag set and
 * calls again.
 */
#include "game/flow/LoaderCallback.h"

#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "game/flow/Loader.h"

namespace game {

void LoaderCallback::Update() {
    if (!isFirstUpdate) return;
    isFirstUpdate = false;
    Loader::OnLoaderCallback();
    engine::Log::Info("Loading");
}

}  // namespace game

template struct engine::EmittedTypes<game::LoaderCallback>;
