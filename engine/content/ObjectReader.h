#pragma once
// ObjectReader: builds the scene-object trees of template and scene files in the template
// store, where their components stay data and never run: plain objects, and instances of
// other templates (copied, then their name, placement, flags and listed fields replaced).
// A tree deeper than kMaxContentNesting, counting the templates it instances, is an error.

#include <functional>
#include <string>

#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

namespace engine {

class Component;
class ContentReadContext;
class Engine;
class SceneObject;
class TypeRegistry;

class ObjectReader {
public:
    struct InstancedTemplate {
        const SceneObject* root = nullptr;
        int levels = 1;  // of its tree
    };
    // The finished template an instance copies, loading it first; fails through the context
    // (missing file, not a template, a cycle of instances, files nested too deep).
    using InstanceSource = std::function<InstancedTemplate(const std::string& file)>;
    // Told of each root the moment it exists, so a file that fails later can destroy it.
    using RootSink = std::function<void(SceneObject&)>;

    // `openLevels` counts the object levels being read by every reader on the load stack.
    ObjectReader(Engine& engine, const TypeRegistry& types, ContentReadContext& context, InstanceSource source,
                 RootSink onRoot, int& openLevels);

    // Reads an <object> or instance under `parent`, or as a root of the template store.
    SceneObject& Read(const nlohmann::json& value, SceneObject* parent);
    // Levels of the deepest tree read so far, instanced trees included.
    int Levels() const { return _levels; }

private:
    SceneObject& ReadPlain(const nlohmann::json& value, SceneObject* parent);
    SceneObject& ReadInstance(const nlohmann::json& value, SceneObject* parent);
    void CheckMembers(const nlohmann::json& value, bool instance);
    std::string ReadName(const nlohmann::json& name);
    void ReadFlagsAndPlacement(const nlohmann::json& value, SceneObject& object);
    void CheckPlacement(const glm::vec3& v, const char* what);
    int ReadLayer(const nlohmann::json& value);
    void ReadComponents(const nlohmann::json& list, SceneObject& object);
    void ReadChildren(const nlohmann::json& list, SceneObject& object);
    void ReadOverrides(const nlohmann::json& overrides, SceneObject& instanceRoot, const std::string& file);
    void Adopt(SceneObject& object, SceneObject* parent);
    // Validate now, ValidateLinks once the file's references are resolved.
    void CheckFields(Component& component);
    // "objects nested deeper than 256" and the detail, at the current path.
    [[noreturn]] void FailNesting(const std::string& detail) const;

    Engine& _engine;
    const TypeRegistry& _types;
    ContentReadContext& _context;
    InstanceSource _source;
    RootSink _onRoot;
    int& _openLevels;
    int _depth = 0;   // of the object being read; a root is at 1
    int _levels = 0;
};

}  // namespace engine
