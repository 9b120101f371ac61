#pragma once
// Component: a piece of behaviour or data on a scene object. The object owns it; the engine
// calls its lifecycle hooks in the order the engine rules fix (created, activated, deactivated,
// destroyed).

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class SceneObject;
class SceneNode;

class Component : public Object {
public:
    ~Component() override;

    SceneObject& Owner() const { return *_owner; }
    SceneNode& Node() const;
    const std::string& Name() const;
    const ComponentType& Type() const { return *_type; }

    // Components that have no enabled switch of their own (data holders) stay enabled.
    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Created, enabled, on an object active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const;
    bool IsCreated() const { return _created; }
    bool IsDestroyed() const { return _destroyed; }
    // A Behaviour: callers may static_cast to it.
    bool IsBehaviour() const { return _isBehaviour; }

    template <class T>
    T* GetComponent() const;

protected:
    enum class ComponentKind { Data, Behaviour };
    Component() = default;
    explicit Component(ComponentKind kind) : _isBehaviour(kind == ComponentKind::Behaviour) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class CoreAccess;

    SceneObject* _owner = nullptr;
    const ComponentType* _type = nullptr;
    uint64_t _order = 0;        // add order; ties behaviours of one object
    bool _enabled = true;
    bool _created = false;      // Awake ran
    bool _enableCalled = false; // between OnEnable and OnDisable
    bool _destroyed = false;
    bool _destroyRequested = false;
    bool _isBehaviour = false;  // spares the lifecycle a dynamic_cast per component
};

}  // namespace engine
