#include "engine/core/internal/BehaviourList.h"

#include <algorithm>

namespace engine {

void BehaviourList::Add(Behaviour& behaviour) {
    uint8_t& bits = CoreAccess::ListBits(behaviour);
    if (bits & _bit) return;
    bits |= _bit;
    CoreAccess::PendingIndex(behaviour, _index) = uint32_t(_pending.size());
    _pending.push_back({{CoreAccess::Order(behaviour.Owner()), CoreAccess::Order(behaviour), &behaviour},
                        CoreAccess::ListSlot(behaviour, _index)});
}

void BehaviourList::Remove(Behaviour& behaviour) {
    uint8_t& bits = CoreAccess::ListBits(behaviour);
    if (!(bits & _bit)) return;
    bits &= uint8_t(~_bit);
    uint32_t& slot = CoreAccess::ListSlot(behaviour, _index);
    // A pooled object that refilled its place is found there again without a search.
    if (slot >= _items.size() || _items[slot].behaviour != &behaviour) {
        const Entry key{CoreAccess::Order(behaviour.Owner()), CoreAccess::Order(behaviour), nullptr};
        const auto it = std::lower_bound(_items.begin(), _items.end(), key, Less);
        slot = it != _items.end() && it->behaviour == &behaviour ? uint32_t(it - _items.begin()) : UINT32_MAX;
    }
    if (slot != UINT32_MAX) {
        _items[slot].behaviour = nullptr;
        ++_holes;
        return;
    }
    // Still waiting to join (a pool made and destroyed in one frame): merging skips the hole.
    const uint32_t pending = CoreAccess::PendingIndex(behaviour, _index);
    if (pending < _pending.size() && _pending[pending].entry.behaviour == &behaviour)
        _pending[pending].entry.behaviour = nullptr;
}

// The hole is the behaviour's own when it holds its orders: they are unique, and a merge that
// closed the gap moved some other entry (or none) to that index.
bool BehaviourList::Refill(const Pending& pending) {
    if (pending.slot >= _items.size()) return false;
    Entry& hole = _items[pending.slot];
    if (hole.behaviour || hole.objectOrder != pending.entry.objectOrder ||
        hole.componentOrder != pending.entry.componentOrder)
        return false;
    hole.behaviour = pending.entry.behaviour;
    --_holes;
    return true;
}

void BehaviourList::Merge() {
    if (_pending.empty() && _holes <= _items.size() / 4) return;
    std::erase_if(_pending, [this](const Pending& pending) { return !pending.entry.behaviour || Refill(pending); });
    if (_pending.empty() && _holes <= _items.size() / 4) return;
    std::sort(_pending.begin(), _pending.end(), [](const Pending& a, const Pending& b) { return Less(a.entry, b.entry); });
    _scratch.clear();
    _scratch.reserve(_items.size() + _pending.size());
    auto item = _items.begin();
    auto pending = _pending.begin();
    auto take = [&](const Entry& entry) {
        if (entry.behaviour) _scratch.push_back(entry);
    };
    while (item != _items.end() && pending != _pending.end())
        take(Less(pending->entry, *item) ? (pending++)->entry : *item++);
    for (; item != _items.end(); ++item) take(*item);
    for (; pending != _pending.end(); ++pending) take(pending->entry);
    std::swap(_items, _scratch);
    _pending.clear();
    _holes = 0;
}

}  // namespace engine
