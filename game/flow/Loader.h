#pragma once
// Loader: brings a scene in behind the loading screen. At start-up the loading scene is entered
// twice: its first frame only records what to do and reloads the loading scene, and the fresh
// copy's first frame runs it, so the loading routine always starts in a clean loading scene.
// The state below lives as long as the current Engine (the process, in a real run).

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace engine {
class AsyncOperation;
}

namespace game {

class Loader {
public:
    // The value is the scene's index in the scene list; the member name is the scene's name.
    enum class Scene : int32_t { LoadingScene = 0, GameScene = 1 };

    // Only hosts the loading routine; it dies with the loading scene, and the routine with it.
    class LoadingBehaviour : public engine::Behaviour {};

    struct Statics {
        std::function<void()> onLoaderCallback;  // empty: nothing pending
        std::shared_ptr<engine::AsyncOperation> loadingAsyncOperation;
        float progress = 0;  // what the bar shows, 0..1
    };

    // The async load holds at this progress until activation is allowed.
    static constexpr float kPreparedProgress = 0.9f;
    // Shown before the bar starts to fill, and after it is full before the scene activates.
    static constexpr float kMinimumShowTime = 2.0f;
    static constexpr float kActivationDelay = 1.0f;

    Loader() = delete;

    static Statics& Static();

    // Records the start of the loading routine for `scene` and reloads the loading scene
    // (replacing the loaded scenes at the end of this frame).
    static void LoadScene(Scene scene);
    // Runs and clears the recorded action, or starts LoadScene(GameScene) when none is recorded.
    static void OnLoaderCallback();
    // The loading routine: loads `scene` with activation held, fills `progress` towards the
    // load's progress by at most one bar per second, and lets the scene in once the bar is full.
    static engine::Routine LoadSceneRoutine(Scene scene);
};

}  // namespace game
