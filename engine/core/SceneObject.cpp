#include "engine/core/SceneObject.h"

#include "engine/core/Engine.h"
#include "engine/core/internal/CoreAccess.h"

namespace engine {

SceneObject::SceneObject(std::string name, Scene* scene, uint64_t order)
    : _name(std::move(name)), _scene(scene), _order(order) {}

SceneObject::~SceneObject() {
    // Components go first: they may still look at the object while being torn down.
    _components.clear();
}

void SceneObject::SetLayer(int layer) {
    assert(layer >= 0 && layer < kLayerCount && "SetLayer: layers are 0..31");
    if (_layer == layer) return;
    _layer = layer;
    // what files objects by layer (the physics world) watches the node
    if (NodeWatcher* watcher = _node.Watcher()) watcher->OnLayerChanged(_node, _node.WatcherCookie());
}

bool SceneObject::IsTemplate() const { return _scene && _scene->IsTemplateStore(); }

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    Engine::Current().OnSetActive(*this, active);
}

Component* SceneObject::AddComponent(const ComponentType& type) {
    std::unique_ptr<Component> component = type.Create();
    Component& ref = *component;
    CoreAccess::Attach(ref, *this, type);
    _components.push_back(std::move(component));
    Engine::Current().OnAddComponent(*this, ref);
    return &ref;
}

void SceneObject::OnParentChanged() { Engine::Current().OnParentChanged(*this); }

}  // namespace engine
