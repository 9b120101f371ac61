#pragma once
// ObjectReader: builds the scene-object trees of template and scene files in the template
// store, where their components stay data and never run: plain objects, and instances of
// other templates (copied, then their name, placement, flags and listed fields replaced).

#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Engine;
class ReadContext;
class SceneObject;
class TypeRegistry;

class ObjectReader {
public:
    // The finished template an instance copies, loading it first; fails through the context
    // (missing file, not a template, a cycle of instances).
    using InstanceSource = std::function<const SceneObject&(const std::string& file)>;
    // Told of each root the moment it exists, so a file that fails later can destroy it.
    using RootSink = std::function<void(SceneObject&)>;

    ObjectReader(Engine& engine, const TypeRegistry& types, ReadContext& context, InstanceSource source,
                 RootSink onRoot);

    // Reads an <object> or instance under `parent`, or as a root of the template store.
    SceneObject& Read(const nlohmann::json& value, SceneObject* parent);

private:
    SceneObject& ReadPlain(const nlohmann::json& value, SceneObject* parent);
    SceneObject& ReadInstance(const nlohmann::json& value, SceneObject* parent);
    void CheckMembers(const nlohmann::json& value, bool instance);
    std::string ReadName(const nlohmann::json& name);
    void ReadFlagsAndPlacement(const nlohmann::json& value, SceneObject& object);
    int ReadLayer(const nlohmann::json& value);
    void ReadComponents(const nlohmann::json& list, SceneObject& object);
    void ReadChildren(const nlohmann::json& list, SceneObject& object);
    void ReadOverrides(const nlohmann::json& overrides, SceneObject& instanceRoot, const std::string& file);
    void Adopt(SceneObject& object, SceneObject* parent);

    Engine& _engine;
    const TypeRegistry& _types;
    ReadContext& _context;
    InstanceSource _source;
    RootSink _onRoot;
};

}  // namespace engine
