#include "engine/physics/BroadphaseGrid.h"

#include "engine/physics/ProbeTable.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {
constexpr size_t kInitialSlots = 1024;
// Keeps cell indices, and products of range sizes, far from integer overflow.
constexpr double kCellLimit = 1 << 28;

int CellIndex(float coordinate, float inverseCellSize) {
    const double cell = std::floor(double(coordinate) * inverseCellSize);
    return int(std::clamp(cell, -kCellLimit, kCellLimit));
}
}  // namespace

int64_t BroadphaseGrid::CellRange::Count() const {
    if (max.x < min.x || max.y < min.y || max.z < min.z) return 0;
    return int64_t(max.x - min.x + 1) * (max.y - min.y + 1) * (max.z - min.z + 1);
}

BroadphaseGrid::BroadphaseGrid(float cellSize) { Reset(cellSize); }

void BroadphaseGrid::Reset(float cellSize) {
    assert(cellSize > 0 && "BroadphaseGrid: the cell size must be positive");
    _cellSize = cellSize > 0 ? cellSize : 1.0f;
    _inverseCellSize = 1.0f / _cellSize;
    _slots.assign(std::max(_slots.size(), kInitialSlots), Slot{});
    _cellCount = 0;
    _blocks.clear();
    _freeBlocks = kNone;
    _entries = 0;
    _large.clear();
}

BroadphaseGrid::CellRange BroadphaseGrid::RangeOf(const Aabb& bounds) const {
    CellRange range;
    const bool finite = std::isfinite(bounds.min.x) && std::isfinite(bounds.min.y) && std::isfinite(bounds.min.z) &&
                        std::isfinite(bounds.max.x) && std::isfinite(bounds.max.y) && std::isfinite(bounds.max.z);
    if (!finite) {
        range.large = true;
        return range;
    }
    for (int i = 0; i < 3; ++i) {
        range.min[i] = CellIndex(bounds.min[i], _inverseCellSize);
        range.max[i] = CellIndex(bounds.max[i], _inverseCellSize);
    }
    range.large = range.Count() > kMaxCells;
    return range;
}

void BroadphaseGrid::Insert(uint32_t id, const CellRange& range) {
    if (range.large) {
        _large.push_back(id);
        return;
    }
    for (int x = range.min.x; x <= range.max.x; ++x)
        for (int y = range.min.y; y <= range.max.y; ++y)
            for (int z = range.min.z; z <= range.max.z; ++z) Add({x, y, z}, id);
}

void BroadphaseGrid::Remove(uint32_t id, const CellRange& range) {
    if (range.large) {
        auto it = std::find(_large.begin(), _large.end(), id);
        assert(it != _large.end() && "BroadphaseGrid::Remove: the id is not in the large list");
        if (it != _large.end()) {
            *it = _large.back();
            _large.pop_back();
        }
        return;
    }
    for (int x = range.min.x; x <= range.max.x; ++x)
        for (int y = range.min.y; y <= range.max.y; ++y)
            for (int z = range.min.z; z <= range.max.z; ++z) Take({x, y, z}, id);
}

size_t BroadphaseGrid::Home(const glm::ivec3& key) const {
    const uint32_t hash = (uint32_t(key.x) * 73856093u) ^ (uint32_t(key.y) * 19349663u) ^ (uint32_t(key.z) * 83492791u);
    return size_t(hash) & (_slots.size() - 1);
}

size_t BroadphaseGrid::FindSlot(const glm::ivec3& key) const {
    const size_t mask = _slots.size() - 1;
    for (size_t i = Home(key);; i = (i + 1) & mask) {
        const Slot& slot = _slots[i];
        if (slot.head == kNone) return kNoSlot;
        if (slot.key == key) return i;
    }
}

void BroadphaseGrid::Add(const glm::ivec3& key, uint32_t id) {
    size_t slot = FindSlot(key);
    if (slot == kNoSlot) {
        if (2 * (_cellCount + 1) > _slots.size()) Grow();
        const size_t mask = _slots.size() - 1;
        slot = Home(key);
        while (_slots[slot].head != kNone) slot = (slot + 1) & mask;
        _slots[slot] = {key, NewBlock(kNone)};
        ++_cellCount;
    } else if (_blocks[_slots[slot].head].count == kBlockSize) {
        const uint32_t block = NewBlock(_slots[slot].head);
        _slots[slot].head = block;
    }
    Block& head = _blocks[_slots[slot].head];
    head.ids[head.count++] = id;
    ++_entries;
}

void BroadphaseGrid::Take(const glm::ivec3& key, uint32_t id) {
    const size_t slot = FindSlot(key);
    assert(slot != kNoSlot && "BroadphaseGrid::Remove: the id was never inserted there");
    if (slot == kNoSlot) return;
    const uint32_t headIndex = _slots[slot].head;
    for (uint32_t b = headIndex; b != kNone; b = _blocks[b].next) {
        Block& block = _blocks[b];
        for (uint32_t i = 0; i < block.count; ++i) {
            if (block.ids[i] != id) continue;
            // fill the gap with the head's last id, so only the head is ever partly full
            Block& head = _blocks[headIndex];
            block.ids[i] = head.ids[--head.count];
            --_entries;
            if (head.count == 0) {
                _slots[slot].head = head.next;
                FreeBlock(headIndex);
                if (_slots[slot].head == kNone) EraseSlot(slot);
            }
            return;
        }
    }
    assert(false && "BroadphaseGrid::Remove: the id was never inserted there");
}

uint32_t BroadphaseGrid::NewBlock(uint32_t next) {
    uint32_t block = _freeBlocks;
    if (block != kNone) {
        _freeBlocks = _blocks[block].next;
    } else {
        block = uint32_t(_blocks.size());
        _blocks.emplace_back();
    }
    _blocks[block].count = 0;
    _blocks[block].next = next;
    return block;
}

void BroadphaseGrid::FreeBlock(uint32_t block) {
    _blocks[block].count = 0;
    _blocks[block].next = _freeBlocks;
    _freeBlocks = block;
}

void BroadphaseGrid::EraseSlot(size_t hole) {
    hole = ShiftIntoHole(
        _slots, hole, [](const Slot& slot) { return slot.head == kNone; },
        [this](const Slot& slot) { return Home(slot.key); });
    _slots[hole] = Slot{};
    --_cellCount;
}

void BroadphaseGrid::Grow() {
    std::vector<Slot> old(_slots.size() * 2);
    old.swap(_slots);
    const size_t mask = _slots.size() - 1;
    for (const Slot& slot : old) {
        if (slot.head == kNone) continue;
        size_t i = Home(slot.key);
        while (_slots[i].head != kNone) i = (i + 1) & mask;
        _slots[i] = slot;
    }
}

}  // namespace engine
