#pragma once
// PairTable: the set of unordered id pairs currently in contact, each with a value (where the
// pair sits in the owner's list). Open addressing with linear probing and backward-shift
// removal: no tombstones, no per-pair allocation, and it only grows.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class PairTable {
public:
    static constexpr uint32_t kNone = 0xFFFFFFFFu;

    PairTable();

    // kNone when the pair is absent.
    uint32_t Find(uint32_t a, uint32_t b) const;
    // Adds or replaces the pair's value.
    void Set(uint32_t a, uint32_t b, uint32_t value);
    void Erase(uint32_t a, uint32_t b);
    void Clear();
    size_t Size() const { return _size; }

private:
    static constexpr uint64_t kEmpty = ~uint64_t(0);
    static uint64_t Key(uint32_t a, uint32_t b);
    size_t Home(uint64_t key) const;
    void Grow();

    struct Slot {
        uint64_t key = kEmpty;
        uint32_t value = kNone;
    };
    std::vector<Slot> _slots;  // power-of-two size, at most half full
    size_t _size = 0;
};

}  // namespace engine
