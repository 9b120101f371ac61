/*
 * Owns the loaded scenes, a scene made on first use for objects that outlive loads, and a template
 * store that exists from construction. Asking for the active scene creates one if there is none.
 * MoveTree hands a subtree's ownership from scene to scene, and Compact later frees the objects
 * marked destroyed, in the loaded scenes and both special ones.
 */
#include "engine/core/internal/SceneList.h"

#include <algorithm>

#include "engine/core/internal/CoreAccess.h"
#include "engine/core/internal/SubtreeWalk.h"

namespace engine {

SceneList::SceneList(SubtreeWalk& walk) : _walk(walk), _templateStore(std::make_unique<Scene>("Templates", -1)) {
    CoreAccess::MarkTemplateStore(*_templateStore);
}

SceneList::~SceneList() = default;

Scene& SceneList::Create(std::string name, int buildIndex) {
    _scenes.push_back(std::make_unique<Scene>(std::move(name), buildIndex));
    Scene& scene = *_scenes.back();
    if (!_active) _active = &scene;
    return scene;
}

Scene& SceneList::Active() {
    if (!_active) Create("Untitled", -1);
    return *_active;
}

Scene* SceneList::Find(std::string_view name) const {
    for (const auto& scene : _scenes)
        if (scene->Name() == name) return scene.get();
    return nullptr;
}

Scene& SceneList::Survivors() {
    if (!_survivors) _survivors = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    return *_survivors;
}

// Ownership passes to the caller, so the scene's objects live until the returned pointer is
// dropped. A scene outside the loaded list, such as the survivors' one, gives null.
std::unique_ptr<Scene> SceneList::Remove(Scene& scene) {
    auto owned = std::find_if(_scenes.begin(), _scenes.end(), [&](const auto& s) { return s.get() == &scene; });
    if (owned == _scenes.end()) return nullptr;
    std::unique_ptr<Scene> removed = std::move(*owned);
    _scenes.erase(owned);
    if (_active == &scene) _active = _scenes.empty() ? nullptr : _scenes.front().get();
    return removed;
}

void SceneList::LoadSurvivors() {
    // The move leaves the member null, so the next Survivors() call starts a fresh scene.
    if (_survivors) _scenes.push_back(std::move(_survivors));
}

void SceneList::MoveTree(SceneObject& root, Scene& scene) {
    // The walk works as a stack: this call uses the entries from begin to end and pops back to
    // begin, leaving earlier entries in place.
    const size_t begin = _walk.Push(root, false);
    const size_t end = _walk.Size();
    for (size_t i = begin; i < end; ++i) {
        SceneObject& object = _walk[i];
        Scene* from = object.GetScene();
        if (from == &scene) continue;
        auto& fromObjects = CoreAccess::Objects(*from);
        auto it = std::find_if(fromObjects.begin(), fromObjects.end(),
                               [&](const std::unique_ptr<SceneObject>& o) { return o.get() == &object; });
        // Only the owning pointer changes lists; the object keeps its address, so raw pointers to
        // it stay valid.
        CoreAccess::Objects(scene).push_back(std::move(*it));
        fromObjects.erase(it);
        CoreAccess::SetScene(object, scene);
    }
    _walk.PopTo(begin);
}

void SceneList::Compact() {
    auto compact = [](Scene& scene) {
        if (!CoreAccess::NeedsCompaction(scene)) return;
        CoreAccess::SetNeedsCompaction(scene, false);
        // Children are deleted in the same pass as their parents, so no node points at freed
        // memory afterwards; parents were detached from surviving nodes when destroyed.
        std::erase_if(CoreAccess::Objects(scene),
                      [](const std::unique_ptr<SceneObject>& object) { return object->IsDestroyed(); });
    };
    for (auto& scene : _scenes) compact(*scene);
    if (_survivors) compact(*_survivors);
    compact(*_templateStore);
}

}  // namespace engine
