#pragma once
// A readable JSON picture of live objects, from the same field declarations that load them:
// for logs, bug reports and tools that need to see game state from outside a component.

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"

namespace engine {

class Scene;

// name, tag, layer, active flags, world and local placement, each component with its fields,
// children (recursively).
nlohmann::json DumpObject(const SceneObject& object);
nlohmann::json DumpScene(const Scene& scene);
// The fields of one component; null for a component type without a field declaration.
nlohmann::json DumpComponent(const Component& component);

}  // namespace engine
