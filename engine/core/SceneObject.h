#pragma once
// SceneObject: a named thing in a scene (or a template in the asset database) with a tag, a
// layer, an active flag, a node in the hierarchy and a list of components it owns.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"
#include "engine/core/SceneNode.h"

namespace engine {

class Scene;

class SceneObject final : public Object {
public:
    ~SceneObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // Activation and deactivation run the lifecycle of the subtree at once, depth first.
    void SetActive(bool active);

    SceneNode& Node() { return _node; }
    const SceneNode& Node() const { return _node; }
    Scene* GetScene() const { return _scene; }
    // Templates live in the asset database: their components are data and never run.
    bool IsTemplate() const;
    bool IsDestroyed() const { return _destroyed; }

    // The component is created and activated inside this call when the object is active in
    // the hierarchy; otherwise that waits for the object's first activation.
    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(ComponentTypeOf<T>()));
    }
    Component* AddComponent(const ComponentType& type);

    template <class T>
    T* GetComponent() const {
        for (const auto& component : _components)
            if (auto* match = As<T>(component.get())) return match;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& component : _components)
            if (auto* match = As<T>(component.get())) out.push_back(match);
    }
    // This object first, then its descendants depth first. Inactive objects are skipped
    // unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy && !IsTemplate()) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (const SceneNode* child : _node.Children()) {
            const SceneObject& object = child->Owner();
            if (!includeInactive && !object._activeSelf) continue;
            if (T* found = object.GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeSelf) return;
        GetComponents(out);
        for (const SceneNode* child : _node.Children())
            child->Owner().GetComponentsInChildren(out, includeInactive);
    }
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const SceneNode* node = &_node; node; node = node->Parent()) {
            const SceneObject& object = node->Owner();
            if (!includeInactive && !object._activeInHierarchy && !IsTemplate()) continue;
            if (T* found = object.GetComponent<T>()) return found;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

private:
    friend class CoreAccess;

    // A final class has no subclasses, so the component is one exactly when it was made from
    // that class's type record: a pointer compare, where a dynamic_cast that fails (most
    // components of an object are not the one asked for) walks the class tree comparing type
    // names. Mark a component class final where it is looked up in hot paths.
    template <class T>
    static T* As(Component* component) {
        if constexpr (std::is_final_v<T>)
            return &component->Type() == &ComponentTypeOf<T>() ? static_cast<T*>(component) : nullptr;
        else
            return dynamic_cast<T*>(component);
    }

    SceneObject(std::string name, Scene* scene, uint64_t order);
    void OnParentChanged();

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroyRequested = false;
    bool _destroyed = false;
    Scene* _scene = nullptr;
    uint64_t _order = 0;  // creation order: behaviours run in it
    SceneNode _node{*this};
    std::vector<std::unique_ptr<Component>> _components;
};

template <class T>
T* Component::GetComponent() const {
    return _owner->GetComponent<T>();
}

}  // namespace engine
