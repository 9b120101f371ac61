#pragma once
// SceneDescription: a scene file as loaded: its name, its number in the scene list and its
// root objects, kept as prototypes in the template store until a scene is built from them.

#include <string>
#include <vector>

namespace engine {

class SceneObject;

struct SceneDescription {
    std::string name;
    int buildIndex = -1;  // position in scenes.json; -1 for a scene the list does not name
    std::string file;     // relative to the content folder
    std::vector<const SceneObject*> roots;
};

}  // namespace engine
