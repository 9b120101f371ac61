#pragma once
// SceneList: the loaded scenes in load order, the active one (where new objects go), the scene
// of objects that survive scene loads, and the template store of the asset database, whose
// objects are data and never run. It moves trees between scenes and drops destroyed objects
// at the end of the frame.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class SubtreeWalk;

class SceneList {
public:
    explicit SceneList(SubtreeWalk& walk);
    ~SceneList();
    SceneList(const SceneList&) = delete;
    SceneList& operator=(const SceneList&) = delete;

    Scene& Create(std::string name, int buildIndex);
    // A world always has somewhere to put new objects: an untitled scene is made when none is.
    Scene& Active();
    void SetActive(Scene& scene) { _active = &scene; }
    const std::vector<std::unique_ptr<Scene>>& Loaded() const { return _scenes; }
    Scene* Find(std::string_view name) const;
    Scene* SurvivorsIfAny() const { return _survivors.get(); }
    Scene& Survivors();
    Scene& TemplateStore() { return *_templateStore; }

    // Takes a loaded scene out of the list (the first loaded one becomes active if it was);
    // null for a scene that is not loaded.
    std::unique_ptr<Scene> Remove(Scene& scene);
    // Shutting down: the survivors become the last loaded scene, to be unloaded like the rest.
    void LoadSurvivors();
    void DropTemplateStore() { _templateStore.reset(); }

    // Moves the whole tree (which must be a root) into `scene`, keeping creation order.
    void MoveTree(SceneObject& root, Scene& scene);
    // Deletes the objects destroyed since the last call.
    void Compact();

private:
    SubtreeWalk& _walk;
    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _active = nullptr;
    std::unique_ptr<Scene> _survivors;
    std::unique_ptr<Scene> _templateStore;
};

}  // namespace engine
