#pragma once
// Deletion for the linear-probing hash tables of the broadphase (power-of-two sizes).

#include <cstddef>
#include <vector>

namespace engine {

// Backward shift: later members of the probe run move into the hole, so lookups never stop
// early at it. Returns the slot left empty at the end, which the caller clears.
template <class Slot, class IsEmpty, class HomeOf>
size_t ShiftIntoHole(std::vector<Slot>& slots, size_t hole, IsEmpty isEmpty, HomeOf homeOf) {
    const size_t mask = slots.size() - 1;
    for (size_t i = (hole + 1) & mask; !isEmpty(slots[i]); i = (i + 1) & mask) {
        const size_t home = homeOf(slots[i]);
        const bool movable = hole <= i ? (home <= hole || home > i) : (home <= hole && home > i);
        if (movable) {
            slots[hole] = slots[i];
            hole = i;
        }
    }
    return hole;
}

}  // namespace engine
