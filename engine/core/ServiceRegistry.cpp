#include "engine/core/internal/ServiceRegistry.h"

#include <cassert>

namespace engine {

void ServiceRegistry::Add(std::type_index type, void* service, Deleter deleter, EngineSystem* system) {
    assert(!_index.contains(type) && "AddService: this engine already has that service");
    _index[type] = _entries.size();
    if (system) _systems.push_back(system);
    _entries.push_back({service, deleter});
}

void ServiceRegistry::Clear() {
    while (!_entries.empty()) {
        const Entry last = _entries.back();
        _entries.pop_back();
        last.deleter(last.service);
    }
}

}  // namespace engine
