/*
 * Builds JSON snapshots of a live scene by walking it from the top down. A scene dumps its root
 * objects, each object dumps its components and then recurses into its child nodes through their
 * owners. Component fields come from the reflected type's own writer, so a newly declared field
 * appears without changes here. The walk takes const references and keeps no state between calls.
 */
#include "engine/reflect/DebugDump.h"

#include "engine/core/Rotation.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Reflect.h"

namespace engine {

namespace {
nlohmann::json Vec(const glm::vec3& v) { return nlohmann::json::array({v.x, v.y, v.z}); }
}  // namespace

nlohmann::json DumpComponent(const Component& component) {
    const auto* reflected = dynamic_cast<const ReflectedComponentTypeBase*>(&component.Type());
    // Becomes "fields": null in the object's dump, which keeps an undeclared type distinct from a
    // declared one that wrote no fields, shown as {}.
    if (!reflected) return nullptr;
    nlohmann::json fields = nlohmann::json::object();
    WriteContext context;
    reflected->Info().WriteObject(&component, fields, context);
    return fields;
}

nlohmann::json DumpObject(const SceneObject& object) {
    nlohmann::json out;
    out["name"] = object.Name();
    out["tag"] = object.Tag();
    out["layer"] = object.Layer();
    out["activeSelf"] = object.ActiveSelf();
    out["activeInHierarchy"] = object.ActiveInHierarchy();
    const SceneNode& node = object.Node();
    out["position"] = Vec(node.Position());
    out["rotation"] = Vec(node.EulerAngles());
    out["localPosition"] = Vec(node.LocalPosition());
    out["localScale"] = Vec(node.LocalScale());
    nlohmann::json components = nlohmann::json::array();
    for (const auto& component : object.Components()) {
        nlohmann::json entry;
        entry["type"] = component->Type().Name();
        entry["enabled"] = component->IsEnabled();
        entry["fields"] = DumpComponent(*component);
        components.push_back(std::move(entry));
    }
    out["components"] = std::move(components);
    nlohmann::json children = nlohmann::json::array();
    // Recursion depth equals the depth of the hierarchy; a leaf gets an empty array, not null.
    for (const SceneNode* child : node.Children()) children.push_back(DumpObject(child->Owner()));
    out["children"] = std::move(children);
    return out;
}

nlohmann::json DumpScene(const Scene& scene) {
    nlohmann::json out;
    out["name"] = scene.Name();
    out["buildIndex"] = scene.BuildIndex();
    nlohmann::json roots = nlohmann::json::array();
    for (const SceneObject* root : scene.RootObjects()) roots.push_back(DumpObject(*root));
    out["objects"] = std::move(roots);
    return out;
}

}  // namespace engine
