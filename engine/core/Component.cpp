/*
 * Node and name lookups forward to the owner, so they need one to be set; enabled changes are
 * stored first, then passed to the current engine.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"

namespace engine {

Component::~Component() = default;

SceneNode& Component::Node() const { return _owner->Node(); }
const std::string& Component::Name() const { return _owner->Name(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    Engine::Current().OnSetEnabled(*this, enabled);
}

bool Component::IsActiveAndEnabled() const {
    return _enableCalled && !_destroyed;
}

}  // namespace engine
