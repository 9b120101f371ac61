/*
 * Finds a scene's parentless objects by scanning its list in order, passing over those marked
 * destroyed but still stored; among equal names the earliest wins.
 */
#include "engine/core/Scene.h"

namespace engine {

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> roots;
    for (const auto& object : _objects)
        if (!object->Node().Parent() && !object->IsDestroyed()) roots.push_back(object.get());
    return roots;
}

SceneObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& object : _objects)
        if (!object->Node().Parent() && !object->IsDestroyed() && object->Name() == name) return object.get();
    return nullptr;
}

}  // namespace engine
