#pragma once
// ServiceRegistry: the engine's services by type (physics world, tweens, asset database...),
// owned for the engine's lifetime, and the frame-loop hooks of those that are engine systems,
// in the order they were added. Services are stored type-erased so that Engine.h, which most
// files include, carries only the lookup and not the storage.
//
// Lookups run in hot paths (every tween made, every physics call), and hashing a type hashes
// its name: a small table keyed by the type's identity answers most of them with one compare.
// It is filled only when a service is added, so a lookup writes nothing.

#include <array>
#include <cstddef>
#include <cstdint>
#include <typeindex>
#include <typeinfo>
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

    void Add(const std::type_info& type, void* service, Deleter deleter, EngineSystem* system);
    void* Find(const std::type_info& type) const {
        const size_t slot = QuickSlot(type);
        for (size_t probe = 0; probe < kQuickProbes; ++probe) {
            const Quick& quick = _quick[(slot + probe) & (kQuickSlots - 1)];
            if (quick.type == &type) return quick.service;
        }
        // other types took the slots, or a type_info object other than the one added
        auto it = _index.find(std::type_index(type));
        return it == _index.end() ? nullptr : _entries[it->second].service;
    }
    // Hooks walk this by index: a hook may add a service, which grows the list under the walk.
    const std::vector<EngineSystem*>& Systems() const { return _systems; }
    // Deletes the services, the last added first.
    void Clear();

private:
    struct Entry {
        const std::type_info* type;
        void* service;
        Deleter deleter;
    };
    struct Quick {
        const std::type_info* type = nullptr;
        void* service = nullptr;
    };
    // A game scene holds a few dozen services (each singleton's record is one); with this many
    // slots and a few probes nearly every one of them gets a slot of its own.
    static constexpr size_t kQuickSlots = 256;
    static constexpr size_t kQuickProbes = 4;
    static size_t QuickSlot(const std::type_info& type) {
        const auto bits = reinterpret_cast<std::uintptr_t>(&type);
        return size_t((bits >> 4) ^ (bits >> 9)) & (kQuickSlots - 1);
    }

    std::vector<Entry> _entries;
    std::array<Quick, kQuickSlots> _quick{};
    std::unordered_map<std::type_index, size_t> _index;
    std::vector<EngineSystem*> _systems;
};

}  // namespace engine
