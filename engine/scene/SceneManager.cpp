/*
 * Turns scene requests into loads at one point of the frame. The LoadScene calls keep a single
 * pending description and the LoadSceneAsync calls queue operations, both after a lookup through
 * Find; OnEndOfFrame then passes what is due to Activate, which replaces the loaded scenes or adds
 * to them. LoadSceneNow skips the waiting and calls Activate straight away.
 */
#include "engine/scene/SceneManager.h"

#include "engine/content/AssetDatabase.h"
#include "engine/core/Engine.h"

namespace engine {

SceneManager::SceneManager(Engine& engine, const AssetDatabase& assets) : _engine(engine), _assets(assets) {}

SceneManager& SceneManager::Instance() { return Engine::Current().GetService<SceneManager>(); }

int SceneManager::SceneCount() const { return _assets.SceneCount(); }

const SceneDescription* SceneManager::Find(int buildIndex) const {
    const SceneDescription* scene = _assets.SceneAt(buildIndex);
    if (!scene)
        _engine.Log().Error("LoadScene: no scene has the index " + std::to_string(buildIndex) + " (the scene list has " +
                            std::to_string(_assets.SceneCount()) + ")");
    return scene;
}

const SceneDescription* SceneManager::Find(std::string_view name) const {
    const SceneDescription* scene = _assets.FindScene(name);
    if (!scene) _engine.Log().Error("LoadScene: no scene is named \"" + std::string(name) + "\"");
    return scene;
}

void SceneManager::LoadScene(int buildIndex) {
    // A failed lookup leaves an earlier request standing: after LoadScene(2), a call with an
    // unknown index still ends in scene 2.
    if (const SceneDescription* scene = Find(buildIndex)) _pendingSingle = scene;
}

void SceneManager::LoadScene(std::string_view name) {
    if (const SceneDescription* scene = Find(name)) _pendingSingle = scene;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    return Queue(Find(buildIndex), mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    return Queue(Find(name), mode);
}

std::shared_ptr<AsyncOperation> SceneManager::Queue(const SceneDescription* scene, LoadSceneMode mode) {
    auto operation = std::make_shared<AsyncOperation>();
    operation->_scene = scene;
    operation->_mode = mode;
    // An unknown scene gives an operation that never completes, as a failed load would.
    if (scene) _operations.push_back(operation);
    return operation;
}

Scene& SceneManager::LoadSceneNow(int buildIndex) {
    const SceneDescription* scene = _assets.SceneAt(buildIndex);
    assert(scene && "LoadSceneNow: the index is not in the scene list; validate the content first");
    return Activate(*scene, LoadSceneMode::Single);
}

Scene& SceneManager::Activate(const SceneDescription& scene, LoadSceneMode mode) {
    // The loop relies on UnloadScene taking the scene out of LoadedScenes. It runs before
    // CreateScene, so the new scene is not among those unloaded.
    if (mode == LoadSceneMode::Single) {
        while (!_engine.LoadedScenes().empty()) _engine.UnloadScene(*_engine.LoadedScenes().back());
    }
    Scene& loaded = _engine.CreateScene(scene.name, scene.buildIndex);
    if (mode == LoadSceneMode::Single) _engine.SetActiveScene(loaded);
    _assets.BuildScene(scene, loaded);
    return loaded;
}

void SceneManager::OnEndOfFrame() {
    // Operations first, in request order; a plain load requested this frame comes last and wins.
    for (size_t i = 0; i < _operations.size();) {
        // The copy keeps the operation alive after the erase below, since the caller may have
        // dropped its own handle.
        std::shared_ptr<AsyncOperation> operation = _operations[i];
        if (!operation->_prepared) {
            // Content is already in memory, so preparing takes one frame.
            operation->_prepared = true;
            operation->_progress = 0.9f;
        }
        if (operation->_allowActivation) {
            // Erased with i left alone: for [A, B] with A allowed, B moves to index 0 and is next.
            // The size is read again on each turn, so an operation queued while Activate runs is
            // handled in this same pass.
            _operations.erase(_operations.begin() + std::ptrdiff_t(i));
            Activate(*operation->_scene, operation->_mode);
            operation->_progress = 1;
            operation->_done = true;
            continue;
        }
        ++i;
    }
    if (const SceneDescription* scene = _pendingSingle) {
        // Cleared first, so a LoadScene made while Activate runs stays pending for the next call
        // instead of being wiped.
        _pendingSingle = nullptr;
        Activate(*scene, LoadSceneMode::Single);
    }
}

}  // namespace engine
