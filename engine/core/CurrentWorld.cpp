/*
 * Forwards the free functions used by game code to whichever engine is current, so callers need
 * not include the engine's class. The Instantiate overloads differ only in the Placement they fill
 * in before the one Engine::Instantiate does the work. Apart from HasCurrentEngine, and Destroy on
 * a null pointer, these calls go through Engine::Current(), which asserts that an engine exists.
 */
#include "engine/core/CurrentWorld.h"

#include "engine/core/Engine.h"

namespace engine {

bool HasCurrentEngine() { return Engine::HasCurrent(); }

SceneObject* CreateObject(std::string name) { return Engine::Current().CreateObject(std::move(name)); }

SceneObject* Instantiate(const SceneObject& original) { return Engine::Current().Instantiate(original); }

SceneObject* Instantiate(const SceneObject& original, SceneNode* parent, bool worldPositionStays) {
    // A null parent is accepted: the copy then lands as a root in the active scene, and with
    // worldPositionStays false the original's world pose is written as its local pose.
    Placement placement;
    placement.kind = Placement::Kind::Parent;
    placement.parent = parent;
    placement.worldPositionStays = worldPositionStays;
    return Engine::Current().Instantiate(original, placement);
}

SceneObject* Instantiate(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation) {
    Placement placement;
    placement.kind = Placement::Kind::PositionRotation;
    placement.position = position;
    placement.rotation = rotation;
    return Engine::Current().Instantiate(original, placement);
}

SceneObject* Instantiate(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation,
                         SceneNode* parent) {
    Placement placement;
    placement.kind = Placement::Kind::PositionRotation;
    placement.position = position;
    placement.rotation = rotation;
    // The position and rotation remain world values under a parent, because the engine attaches
    // the copy first and sets the pose afterwards.
    placement.parent = parent;
    return Engine::Current().Instantiate(original, placement);
}

void Destroy(Object& object, float delay) { Engine::Current().Destroy(object, delay); }
void Destroy(Object* object, float delay) {
    if (object) Engine::Current().Destroy(*object, delay);
}
void DontDestroyOnLoad(SceneObject& object) { Engine::Current().DontDestroyOnLoad(object); }
SceneObject* FindWithTag(std::string_view tag) { return Engine::Current().FindWithTag(tag); }

namespace world {

void VisitActiveComponents(ComponentVisit visit, void* context) { Engine::Current().VisitActiveComponents(visit, context); }

void* FindService(const std::type_info& type) { return Engine::Current().FindErasedService(type); }

void AddService(const std::type_info& type, void* service, void (*deleter)(void*), EngineSystem* system) {
    Engine::Current().AddErasedService(type, service, deleter, system);
}

}  // namespace world

}  // namespace engine
