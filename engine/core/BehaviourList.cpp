/*
 * Keeps behaviours in a sorted list that can change while it is in use. Add parks entries in a
 * pending list and Remove blanks them in place, so nothing shifts until Merge joins the two lists
 * and drops the blanks.
 */
#include "engine/core/internal/BehaviourList.h"

#include <algorithm>

namespace engine {

void BehaviourList::Add(Behaviour& behaviour) {
    uint8_t& bits = CoreAccess::ListBits(behaviour);
    // The bit makes a second Add a no-op.
    if (bits & _bit) return;
    bits |= _bit;
    CoreAccess::PendingIndex(behaviour, _index) = uint32_t(_pending.size());
    _pending.push_back({CoreAccess::Order(behaviour.Owner()), CoreAccess::Order(behaviour), &behaviour});
}

void BehaviourList::Remove(Behaviour& behaviour) {
    uint8_t& bits = CoreAccess::ListBits(behaviour);
    if (!(bits & _bit)) return;
    bits &= uint8_t(~_bit);
    const Entry key{CoreAccess::Order(behaviour.Owner()), CoreAccess::Order(behaviour), nullptr};
    // The binary search relies on both order values being unchanged since Add. After a Remove and
    // a new Add, it may meet the old blank, whose null pointer sends the search on to the pending
    // list.
    auto it = std::lower_bound(_items.begin(), _items.end(), key, Less);
    if (it != _items.end() && it->behaviour == &behaviour) {
        it->behaviour = nullptr;
        ++_holes;
        return;
    }
    // Still waiting to join (a pool made and destroyed in one frame): merging skips the hole.
    const uint32_t pending = CoreAccess::PendingIndex(behaviour, _index);
    if (pending < _pending.size() && _pending[pending].behaviour == &behaviour) _pending[pending].behaviour = nullptr;
}

void BehaviourList::Merge() {
    // With 100 items, 25 holes are tolerated and the 26th triggers compaction.
    if (_pending.empty() && _holes <= _items.size() / 4) return;
    std::sort(_pending.begin(), _pending.end(), Less);
    _scratch.clear();
    _scratch.reserve(_items.size() + _pending.size());
    auto item = _items.begin();
    auto pending = _pending.begin();
    auto take = [&](const Entry& entry) {
        if (entry.behaviour) _scratch.push_back(entry);
    };
    while (item != _items.end() && pending != _pending.end()) take(Less(*pending, *item) ? *pending++ : *item++);
    for (; item != _items.end(); ++item) take(*item);
    for (; pending != _pending.end(); ++pending) take(*pending);
    // The old buffer becomes the next merge's scratch space.
    std::swap(_items, _scratch);
    _pending.clear();
    _holes = 0;
}

}  // namespace engine
