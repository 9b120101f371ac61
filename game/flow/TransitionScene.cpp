/*
 * Keeps the first component to awaken in state shared through EngineStatic, while the load itself
 * never consults it.
 */
#include "game/flow/TransitionScene.h"

#include "engine/scene/SceneManager.h"
#include "game/core/EngineStatic.h"

namespace game {

TransitionScene::Statics& TransitionScene::Static() { return EngineStatic<Statics>(); }

void TransitionScene::Awake() {
    Statics& state = Static();
    // The reference reads null after its target is destroyed, so a later component can then take
    // the place.
    if (!state.instance) state.instance = engine::Ref<TransitionScene>(this);
}

void TransitionScene::LoadGame() {
    engine::SceneManager::Instance().LoadSceneAsync("GameScene", engine::LoadSceneMode::Additive);
}

}  // namespace game
