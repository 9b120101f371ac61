#pragma once
// BehaviourList: the active and enabled behaviours that take one per-frame call (Update or
// FixedUpdate), in creation order of their objects, then add order. A behaviour joins on enable
// and leaves on disable, so inactive pooled objects cost nothing per frame. Additions made
// during a walk wait in `pending` and are merged before the next walk; removals leave a hole.
// A behaviour whose hole is still there when it is merged back fills it: a volley of pooled
// bullets rejoins in place, with no sort. Nothing here allocates once the vectors have grown.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/internal/CoreAccess.h"

namespace engine {

class BehaviourList {
public:
    // List `index` (0 or 1) marks membership on the behaviour itself, so joining twice and
    // leaving when absent are cheap no-ops, and a behaviour still waiting to join leaves in
    // constant time.
    explicit BehaviourList(int index) : _index(index), _bit(uint8_t(1u << index)) {}
    void Add(Behaviour& behaviour);
    void Remove(Behaviour& behaviour);
    // `visit` returns false to drop the behaviour from the list until it is enabled again.
    template <class F>
    void ForEach(F&& visit) {
        Merge();
        const size_t count = _items.size();
        for (size_t i = 0; i < count; ++i) {
            Behaviour* behaviour = _items[i].behaviour;
            if (behaviour && !visit(*behaviour) && _items[i].behaviour == behaviour) {
                _items[i].behaviour = nullptr;
                CoreAccess::ListBits(*behaviour) &= uint8_t(~_bit);
                ++_holes;
            }
        }
    }
    size_t Size() const { return _items.size() - _holes + _pending.size(); }

private:
    struct Entry {
        uint64_t objectOrder;
        uint64_t componentOrder;
        Behaviour* behaviour;
    };
    static bool Less(const Entry& a, const Entry& b) {
        return a.objectOrder != b.objectOrder ? a.objectOrder < b.objectOrder : a.componentOrder < b.componentOrder;
    }
    struct Pending {
        Entry entry;
        uint32_t slot;  // where it left _items last; checked before use, as merges move entries
    };
    void Merge();
    bool Refill(const Pending& pending);

    std::vector<Entry> _items;
    std::vector<Pending> _pending;
    std::vector<Entry> _scratch;
    size_t _holes = 0;
    int _index;
    uint8_t _bit;
};

}  // namespace engine
