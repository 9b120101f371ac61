#include "game/flow/TransitionScene.h"

#include "engine/reflect/Reflect.h"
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

void TransitionScene::Reflect(engine::TypeBuilder<TransitionScene>& t) {
    t.Operation("LoadGame", &TransitionScene::LoadGame);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::TransitionScene>;
