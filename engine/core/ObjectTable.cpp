/*
 * Hands out slots for objects and takes them back, reusing the most recently freed slot before
 * growing the table.
 */
#include "engine/core/ObjectTable.h"

#include <cassert>

namespace engine {

ObjectTable::ObjectTable() { _slots.resize(1); }  // slot 0 stays empty: it is the null id

ObjectId ObjectTable::Add(Object* object) {
    uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = uint32_t(_slots.size());
        _slots.emplace_back();
    }
    _slots[index].object = object;
    ++_live;
    return {index, _slots[index].generation};
}

void ObjectTable::Remove(ObjectId id) {
    assert(Find(id) && "ObjectTable::Remove: the object was already removed");
    Slot& slot = _slots[id.index];
    slot.object = nullptr;
    // A slot first issued as {1, 1} goes to its next occupant as {1, 2}, so Find rejects the old
    // id.
    ++slot.generation;
    _free.push_back(id.index);
    --_live;
}

}  // namespace engine
