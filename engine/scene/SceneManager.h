#pragma once
// SceneManager: the current engine's numbered scene list and its loads (by index, additive by
// name, asynchronous with activation held). Survivors of scene loads are never unloaded here.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class AssetDatabase;
class Engine;
class Scene;
struct SceneDescription;

enum class LoadSceneMode { Single, Additive };

// The handle of an asynchronous load. Progress climbs to 0.9 while the scene is prepared and
// stays there while activation is held; activation happens at the end of the frame in which
// it is allowed, after which the load is done and reports 1.
class AsyncOperation {
public:
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    bool AllowSceneActivation() const { return _allowActivation; }
    void SetAllowSceneActivation(bool allow) { _allowActivation = allow; }

private:
    friend class SceneManager;
    const SceneDescription* _scene = nullptr;
    LoadSceneMode _mode = LoadSceneMode::Single;
    float _progress = 0;
    bool _prepared = false;
    bool _allowActivation = true;
    bool _done = false;
};

class SceneManager : public EngineSystem {
public:
    SceneManager(Engine& engine, const AssetDatabase& assets);

    // The current engine's scene manager.
    static SceneManager& Instance();

    int SceneCount() const;
    // Replaces every loaded scene (survivors stay) at the end of this frame. A later request
    // in the same frame replaces an earlier one. Unknown scenes are reported and ignored.
    void LoadScene(int buildIndex);
    void LoadScene(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads at once; the first scene of a run is started this way.
    Scene& LoadSceneNow(int buildIndex);

    void OnEndOfFrame() override;

private:
    const SceneDescription* Find(int buildIndex) const;
    const SceneDescription* Find(std::string_view name) const;
    Scene& Activate(const SceneDescription& scene, LoadSceneMode mode);
    std::shared_ptr<AsyncOperation> Queue(const SceneDescription* scene, LoadSceneMode mode);

    Engine& _engine;
    const AssetDatabase& _assets;
    const SceneDescription* _pendingSingle = nullptr;
    std::vector<std::shared_ptr<AsyncOperation>> _operations;
};

}  // namespace engine
