/*
 * Packs two ids into one 64-bit key, hashes it to a starting slot and walks forward, wrapping at
 * the end, to the key or an empty slot. Set grows the table before it passes half full, so the
 * walk ends. Erase closes its gap, or later lookups would stop too early.
 */
#include "engine/physics/PairTable.h"

#include "engine/physics/ProbeTable.h"

#include <algorithm>
#include <cassert>

namespace engine {

PairTable::PairTable() : _slots(256) {}

uint64_t PairTable::Key(uint32_t a, uint32_t b) {
    assert(a != b && "PairTable: a pair needs two different ids");
    // the smaller id first, so it can never be all ones and meet kEmpty
    if (a > b) std::swap(a, b);
    // Pairs (7, 3) and (3, 7) both become 0x0000000300000007.
    return (uint64_t(a) << 32) | b;
}

size_t PairTable::Home(uint64_t key) const {
    uint64_t h = key * 0x9E3779B97F4A7C15ull;
    // The low 32 bits of the product depend only on the larger id; the shift mixes in higher bits
    // that carry the smaller one too.
    h ^= h >> 29;
    return size_t(h) & (_slots.size() - 1);
}

uint32_t PairTable::Find(uint32_t a, uint32_t b) const {
    const uint64_t key = Key(a, b);
    const size_t mask = _slots.size() - 1;
    for (size_t i = Home(key);; i = (i + 1) & mask) {
        if (_slots[i].key == key) return _slots[i].value;
        if (_slots[i].key == kEmpty) return kNone;
    }
}

void PairTable::Set(uint32_t a, uint32_t b, uint32_t value) {
    // With 256 slots the 129th pair doubles the table. This comes first because the mask and the
    // home slot depend on the size.
    if (2 * (_size + 1) > _slots.size()) Grow();
    const uint64_t key = Key(a, b);
    const size_t mask = _slots.size() - 1;
    for (size_t i = Home(key);; i = (i + 1) & mask) {
        if (_slots[i].key == key) {
            _slots[i].value = value;
            return;
        }
        if (_slots[i].key == kEmpty) {
            _slots[i] = {key, value};
            ++_size;
            return;
        }
    }
}

void PairTable::Erase(uint32_t a, uint32_t b) {
    const uint64_t key = Key(a, b);
    const size_t mask = _slots.size() - 1;
    size_t hole = Home(key);
    while (_slots[hole].key != key) {
        if (_slots[hole].key == kEmpty) return;
        hole = (hole + 1) & mask;
    }
    hole = ShiftIntoHole(
        _slots, hole, [](const Slot& slot) { return slot.key == kEmpty; },
        [this](const Slot& slot) { return Home(slot.key); });
    _slots[hole] = Slot{};
    --_size;
}

void PairTable::Clear() {
    std::fill(_slots.begin(), _slots.end(), Slot{});
    _size = 0;
}

void PairTable::Grow() {
    std::vector<Slot> old(_slots.size() * 2);
    old.swap(_slots);
    const size_t mask = _slots.size() - 1;
    for (const Slot& slot : old) {
        if (slot.key == kEmpty) continue;
        // The wider mask changes home slots, so each pair is placed anew.
        size_t i = Home(slot.key);
        while (_slots[i].key != kEmpty) i = (i + 1) & mask;
        _slots[i] = slot;
    }
}

}  // namespace engine
