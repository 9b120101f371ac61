#include "engine/reflect/ReadContext.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"

namespace engine {

std::string ReadContext::Path() const {
    std::string path;
    for (const std::string& segment : _path) {
        if (!path.empty() && segment.front() != '[') path += '.';
        path += segment;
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
    Object* target = id.IsNull() ? nullptr : ResolveObject(id);
    if (!target) return nullptr;
    if (auto* object = dynamic_cast<SceneObject*>(target)) return object->Name();
    if (auto* component = dynamic_cast<Component*>(target)) return component->Name() + ":" + component->Type().Name();
    return "object#" + std::to_string(id.index);
}

}  // namespace engine
