/*
 * Turns the state of a JSON read into error messages and gives the default answers for references
 * and layers. Path segments stay separate until a message needs them joined. A range problem
 * either throws at once or is kept until FailOnDeferredRangeProblem, so a reader that defers must
 * make that call or the problem goes unreported.
 */
#include "engine/reflect/ReadContext.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/reflect/JsonText.h"

namespace engine {

std::string ReadContext::Path() const {
    std::string path;
    for (const std::string& segment : _path) {
        // a member named "" is legal JSON: quote it so the path still shows where it is
        const bool index = !segment.empty() && segment.front() == '[';
        // Indexes attach without a dot: "items", "[2]", "name" become "items[2].name".
        if (!path.empty() && !index) path += '.';
        // a member name of a megabyte still makes a path that fits a line
        constexpr size_t kLongest = 64;
        if (segment.empty())
            path += "\"\"";
        else if (segment.size() > kLongest)
            path += QuotedExcerpt(segment, kLongest);
        else
            path += segment;
    }
    return path;
}

void ReadContext::ReportRangeProblem(const std::string& message) {
    if (!_deferRanges) Fail(message);
    // Path() is taken now because the scopes that pushed it will have popped by the time this is
    // thrown. Later problems are dropped.
    if (!_deferredRange) _deferredRange.emplace(Path(), message);
}

void ReadContext::FailOnDeferredRangeProblem() {
    if (!_deferredRange) return;
    const ReadError error = std::move(*_deferredRange);
    // Emptied before the throw, so a second call does not raise the same problem again.
    _deferredRange.reset();
    throw error;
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
