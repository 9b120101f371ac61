/*
 * Records each service by type in an ordered entry list, a map index and a small quick table, then
 * deletes them newest first, so a deleter may still use services added before its own.
 */
#include "engine/core/internal/ServiceRegistry.h"

#include <cassert>

namespace engine {

void ServiceRegistry::Add(const std::type_info& type, void* service, Deleter deleter, EngineSystem* system) {
    assert(!_index.contains(std::type_index(type)) && "AddService: this engine already has that service");
    _index[std::type_index(type)] = _entries.size();
    const size_t slot = QuickSlot(type);
    for (size_t probe = 0; probe < kQuickProbes; ++probe) {
        Quick& quick = _quick[(slot + probe) & (kQuickSlots - 1)];
        // When all probed slots are taken, the service gets no quick entry and is recorded in
        // _index alone.
        if (quick.type) continue;
        quick = {&type, service};
        break;
    }
    if (system) _systems.push_back(system);
    _entries.push_back({&type, service, deleter});
}

void ServiceRegistry::Clear() {
    while (!_entries.empty()) {
        // Copied because pop_back destroys the element; taking from the back keeps the other
        // positions in _index valid.
        const Entry last = _entries.back();
        _entries.pop_back();
        // gone from the lookups before it goes: the services deleted later may still look
        _index.erase(std::type_index(*last.type));
        const size_t slot = QuickSlot(*last.type);
        for (size_t probe = 0; probe < kQuickProbes; ++probe) {
            Quick& quick = _quick[(slot + probe) & (kQuickSlots - 1)];
            if (quick.type == last.type) quick = {};
        }
        last.deleter(last.service);
    }
}

}  // namespace engine
