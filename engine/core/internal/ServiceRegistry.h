#pragma once
// ServiceRegistry: the engine's services by type (physics world, tweens, asset database...),
// owned for the engine's lifetime, and the frame-loop hooks of those that are engine systems,
// in the order they were added. Services are stored type-erased so that Engine.h, which most
// files include, carries only the lookup and not the storage.

#include <cstddef>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class EngineSystem;

class ServiceRegistry {
public:
    using Deleter = void (*)(void*);

    ServiceRegistry() = default;
    ~ServiceRegistry() { Clear(); }
    ServiceRegistry(const ServiceRegistry&) = delete;
    ServiceRegistry& operator=(const ServiceRegistry&) = delete;

    void Add(std::type_index type, void* service, Deleter deleter, EngineSystem* system);
    void* Find(std::type_index type) const {
        auto it = _index.find(type);
        return it == _index.end() ? nullptr : _entries[it->second].service;
    }
    // Hooks walk this by index: a hook may add a service, which grows the list under the walk.
    const std::vector<EngineSystem*>& Systems() const { return _systems; }
    // Deletes the services, the last added first.
    void Clear();

private:
    struct Entry {
        void* service;
        Deleter deleter;
    };
    std::vector<Entry> _entries;
    std::unordered_map<std::type_index, size_t> _index;
    std::vector<EngineSystem*> _systems;
};

}  // namespace engine
