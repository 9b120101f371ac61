#pragma once
// Scene: the owner of a set of scene objects. Loaded scenes are updated; the engine also keeps
// two special ones: the scene of objects that survive scene loads, and the template store of
// the asset database, whose objects never run.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"

namespace engine {

class Scene {
public:
    Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    int BuildIndex() const { return _buildIndex; }
    bool IsTemplateStore() const { return _isTemplateStore; }

    // Every object of the scene in creation order (destroyed ones drop out at the end of the
    // frame that destroys them).
    const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return _objects; }
    std::vector<SceneObject*> RootObjects() const;
    SceneObject* FindRoot(std::string_view name) const;

private:
    friend class CoreAccess;

    std::string _name;
    int _buildIndex = -1;
    bool _isTemplateStore = false;
    bool _needsCompaction = false;
    std::vector<std::unique_ptr<SceneObject>> _objects;
};

}  // namespace engine
