/*
 * Builds the location text for read errors from a stack of path segments, and supplies the
 * fallback behaviour of the read and write contexts. A plain context refuses every reference by
 * throwing through Fail, while layer names resolve only when an engine is current.
 */
#include "engine/reflect/ReadContext.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"

namespace engine {

std::string ReadContext::Path() const {
    std::string path;
    for (const std::string& segment : _path) {
        // a member named "" is legal JSON: quote it so the path still shows where it is
        const bool index = !segment.empty() && segment.front() == '[';
        // Index segments attach without a dot, so "items", "[2]", "name" become items[2].name.
        if (!path.empty() && !index) path += '.';
        path += segment.empty() ? std::string("\"\"") : segment;
    }
    return path;
}

void ReadContext::RequestReference(ReferenceRequest request) {
    Fail("references (\"" + request.text + "\") cannot be read here");
}

int ReadContext::ResolveLayer(std::string_view name) {
    if (!Engine::HasCurrent()) return -1;
    return Engine::Current().Layers().Find(name);
}

nlohmann::json WriteContext::DescribeReference(ObjectId id) {
    // A null id and an id that no longer resolves both come out as JSON null.
    Object* target = id.IsNull() ? nullptr : ResolveObject(id);
    if (!target) return nullptr;
    if (auto* object = dynamic_cast<SceneObject*>(target)) return object->Name();
    if (auto* component = dynamic_cast<Component*>(target)) return component->Name() + ":" + component->Type().Name();
    return "object#" + std::to_string(id.index);
}

}  // namespace engine
