/*
 * Carries a pending action across a reload of the loading scene. LoadScene stores it in the shared
 * Statics, and OnLoaderCallback, called from the fresh scene, runs it to create an object hosting
 * LoadSceneRoutine.
 */
#include "game/flow/Loader.h"

#include "engine/core/CurrentWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/SceneManager.h"
#include "game/core/EngineStatic.h"

namespace game {

Loader::Statics& Loader::Static() { return EngineStatic<Statics>(); }

void Loader::LoadScene(Scene scene) {
    // The scene is captured by value, because the action runs after this call has returned.
    Static().onLoaderCallback = [scene] {
        engine::SceneObject* host = engine::CreateObject("Loading Object");
        host->AddComponent<LoadingBehaviour>()->StartRoutine(LoadSceneRoutine(scene));
    };
    engine::SceneManager::Instance().LoadScene(int(Scene::LoadingScene));
}

void Loader::OnLoaderCallback() {
    Statics& state = Static();
    if (!state.onLoaderCallback) {
        LoadScene(Scene::GameScene);
        return;
    }
    engine::Log::Info("Check is here");
    // Cleared before it runs, so whatever the action records is kept.
    std::function<void()> action = std::move(state.onLoaderCallback);
    state.onLoaderCallback = nullptr;
    action();
}

engine::Routine Loader::LoadSceneRoutine(Scene scene) {
    std::shared_ptr<engine::AsyncOperation> operation = engine::SceneManager::Instance().LoadSceneAsync(int(scene));
    // Held back before the first wait, or the new scene could replace the loading screen too
    // early.
    operation->SetAllowSceneActivation(false);
    Static().loadingAsyncOperation = operation;
    // Statics outlives the scenes, so an earlier load's progress would otherwise carry over.
    Static().progress = 0;
    co_await engine::WaitForSeconds{kMinimumShowTime};

    while (!operation->IsDone()) {
        float& progress = Static().progress;
        progress = engine::Mathf::MoveTowards(progress, operation->Progress(), engine::Time::DeltaTime());
        // At one bar per second, reaching 0.9 takes about 0.9 seconds, so with both waits the
        // screen shows for at least about 3.9.
        if (progress >= kPreparedProgress) {
            co_await engine::WaitForSeconds{kActivationDelay};
            operation->SetAllowSceneActivation(true);
        }
        co_await engine::WaitForNextFrame{};
    }
}

}  // namespace game

template struct engine::EmittedTypes<game::Loader::LoadingBehaviour>;
