#pragma once
// The current engine's world for code that works on objects rather than on the engine: make,
// copy, destroy and find objects, and reach the engine's services. Only code that owns or
// drives an engine needs Engine.h, so this header stays small and the engine's class can change
// without rebuilding the game.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/EngineSystem.h"

namespace engine {

class Component;
class Object;
class SceneNode;
class SceneObject;

// Where an instantiated copy goes.
struct Placement {
    enum class Kind { Original, Parent, PositionRotation };
    Kind kind = Kind::Original;
    SceneNode* parent = nullptr;
    bool worldPositionStays = false;
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
};

bool HasCurrentEngine();

SceneObject* CreateObject(std::string name);
SceneObject* Instantiate(const SceneObject& original);
SceneObject* Instantiate(const SceneObject& original, SceneNode* parent, bool worldPositionStays = false);
SceneObject* Instantiate(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation);
SceneObject* Instantiate(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation,
                         SceneNode* parent);
void Destroy(Object& object, float delay = 0);
void Destroy(Object* object, float delay = 0);
void DontDestroyOnLoad(SceneObject& object);
SceneObject* FindWithTag(std::string_view tag);

// Type-erased entry points; the templates below are their typed faces.
namespace world {
// Calls `visit` for each active and enabled component of an active, living object, loaded
// scenes in load order and the survivors last, until it returns true.
using ComponentVisit = bool (*)(Component& component, void* context);
void VisitActiveComponents(ComponentVisit visit, void* context);
void* FindService(const std::type_info& type);
void AddService(const std::type_info& type, void* service, void (*deleter)(void*), EngineSystem* system);

// A service as the registry keeps it: one that is also an EngineSystem gets the frame hooks.
struct ErasedService {
    const std::type_info* type;
    void* service;
    void (*deleter)(void*);
    EngineSystem* system;
};
template <class T>
ErasedService Erase(std::unique_ptr<T> service) {
    EngineSystem* system = nullptr;
    if constexpr (std::is_base_of_v<EngineSystem, T>) system = service.get();
    return {&typeid(T), service.release(), [](void* p) { delete static_cast<T*>(p); }, system};
}

template <class T>
bool KeepFirst(Component& component, void* context) {
    T* match = dynamic_cast<T*>(&component);
    if (match) *static_cast<T**>(context) = match;
    return match != nullptr;
}
template <class T>
bool KeepAll(Component& component, void* context) {
    if (T* match = dynamic_cast<T*>(&component)) static_cast<std::vector<T*>*>(context)->push_back(match);
    return false;
}
}  // namespace world

template <class T>
T* FindObjectOfType() {
    T* found = nullptr;
    world::VisitActiveComponents(&world::KeepFirst<T>, &found);
    return found;
}
template <class T>
void FindObjectsOfType(std::vector<T*>& out) {
    world::VisitActiveComponents(&world::KeepAll<T>, &out);
}

// The current engine's service of type T, or null.
template <class T>
T* FindCurrentService() {
    return static_cast<T*>(world::FindService(typeid(T)));
}
// Gives the current engine a service for its lifetime; one that is also an EngineSystem gets
// the frame-loop hooks.
template <class T>
T& AddCurrentService(std::unique_ptr<T> service) {
    const world::ErasedService erased = world::Erase(std::move(service));
    world::AddService(*erased.type, erased.service, erased.deleter, erased.system);
    return *static_cast<T*>(erased.service);
}
template <class T, class... Args>
T& EmplaceCurrentService(Args&&... args) {
    return AddCurrentService(std::make_unique<T>(std::forward<Args>(args)...));
}

}  // namespace engine
