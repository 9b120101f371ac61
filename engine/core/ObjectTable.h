#pragma once
// ObjectTable: the engine's slot table behind Ref<T>. Slots are reused; each reuse bumps the
// generation so handles to the previous occupant stop resolving.

#include <vector>

#include "engine/core/Object.h"

namespace engine {

class ObjectTable {
public:
    ObjectTable();

    ObjectId Add(Object* object);
    void Remove(ObjectId id);
    Object* Find(ObjectId id) const {
        if (id.index >= _slots.size()) return nullptr;
        const Slot& slot = _slots[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    size_t LiveCount() const { return _live; }

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Slot> _slots;
    std::vector<uint32_t> _free;
    size_t _live = 0;
};

}  // namespace engine
