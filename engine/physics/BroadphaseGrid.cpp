/*
 * Files ids under the square cells of the x-z plane that their boxes cover. RangeOf turns a box
 * into a range of cells; Insert and Remove walk that range through Add and Take, one cell at a
 * time, so an id must be removed with the range and tag it was inserted with. Occupied cells sit
 * in an open-addressing table, each slot heading a chain of fixed-size blocks. Ranges that cover
 * too many cells or are not finite go to a separate list.
 */
#include "engine/physics/BroadphaseGrid.h"

#include "engine/physics/ProbeTable.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {
// Has to be a power of two, because probing wraps around with size - 1 as a mask; Grow only
// doubles the size, which keeps it one.
constexpr size_t kInitialSlots = 1024;
// Keeps cell indices, and products of range sizes, far from integer overflow.
constexpr float kCellLimit = 1 << 28;

// Rounds down without a library call (every query and every move takes four of these).
int CellIndex(float coordinate, float inverseCellSize) {
    // Clamped before the cast, since converting a float outside the range of int is undefined.
    // Everything beyond the limit shares the outermost cell.
    const float cell = std::clamp(coordinate * inverseCellSize, -kCellLimit, kCellLimit);
    const int truncated = int(cell);
    // The cast truncates toward zero, so only negative fractions need correcting: -2.5 becomes -2,
    // which is above it, and yields -3, while -2.0 stays -2.
    return truncated - (cell < float(truncated) ? 1 : 0);
}
}  // namespace

int64_t BroadphaseGrid::CellRange::Count() const {
    if (max.x < min.x || max.y < min.y) return 0;
    // Both ends are inclusive: x from 2 to 4 and z from 0 to 1 make 3 * 2 = 6 cells. The product
    // is taken in 64 bits because wide ranges exceed 32.
    return int64_t(max.x - min.x + 1) * int64_t(max.y - min.y + 1);
}

BroadphaseGrid::BroadphaseGrid(float cellSize) { Reset(cellSize); }

void BroadphaseGrid::Reset(float cellSize) {
    assert(cellSize > 0 && "BroadphaseGrid: the cell size must be positive");
    // With asserts compiled out, zero, negative and NaN sizes all fail this comparison and fall
    // back to 1.
    _cellSize = cellSize > 0 ? cellSize : 1.0f;
    _inverseCellSize = 1.0f / _cellSize;
    // A table that has grown keeps its size and is only emptied.
    _slots.assign(std::max(_slots.size(), kInitialSlots), Slot{});
    _cellCount = 0;
    _blocks.clear();
    _freeBlocks = kNone;
    _entries = 0;
    _large.clear();
    _cellLayers = 0;
    _triggerCellLayers = 0;
    std::fill(std::begin(_inCells), std::end(_inCells), 0u);
    std::fill(std::begin(_triggersInCells), std::end(_triggersInCells), 0u);
}

BroadphaseGrid::CellRange BroadphaseGrid::RangeOf(const Aabb& bounds) const {
    CellRange range;
    // x - x is 0 for a finite x and NaN otherwise: one test for all six
    const glm::vec3 spread = (bounds.min - bounds.min) + (bounds.max - bounds.max);
    if (!(spread.x + spread.y + spread.z == 0.0f)) {
        range.large = true;
        range.finite = false;
        return range;
    }
    // The range's y holds the cell along world z. Height plays no part, so boxes stacked above
    // each other share cells.
    range.min = {CellIndex(bounds.min.x, _inverseCellSize), CellIndex(bounds.min.z, _inverseCellSize)};
    range.max = {CellIndex(bounds.max.x, _inverseCellSize), CellIndex(bounds.max.z, _inverseCellSize)};
    range.large = range.Count() > kMaxCells;
    return range;
}

// Counts an id once however many cells it covers, and a large one only in the total. A layer's
// mask bit is set exactly while its counter is above zero.
void BroadphaseGrid::Count(uint8_t tag, bool large, int change) {
    _entries = size_t(int64_t(_entries) + change);
    if (large) return;
    const int layer = tag & kLayerBits;
    const uint32_t bit = 1u << layer;
    _inCells[layer] = uint32_t(int64_t(_inCells[layer]) + change);
    _cellLayers = _inCells[layer] > 0 ? _cellLayers | bit : _cellLayers & ~bit;
    if (!(tag & kTriggerTag)) return;
    _triggersInCells[layer] = uint32_t(int64_t(_triggersInCells[layer]) + change);
    _triggerCellLayers = _triggersInCells[layer] > 0 ? _triggerCellLayers | bit : _triggerCellLayers & ~bit;
}

void BroadphaseGrid::Insert(uint32_t id, uint8_t tag, const CellRange& range) {
    if (range.large) {
        _large.push_back({id, tag});
    } else {
        for (int x = range.min.x; x <= range.max.x; ++x) {
            // The two flags mark the lowest column and the lowest row of the range, so exactly one
            // of an id's cells carries both.
            const uint8_t column = x == range.min.x ? kFirstColumn : 0;
            for (int z = range.min.y; z <= range.max.y; ++z)
                Add({x, z}, uint8_t(tag | column | (z == range.min.y ? kFirstRow : 0)), id);
        }
    }
    Count(tag, range.large, 1);
}

void BroadphaseGrid::Remove(uint32_t id, uint8_t tag, const CellRange& range) {
    if (range.large) {
        // The last entry takes the place of the removed one, so the list keeps no order.
        auto it = std::find_if(_large.begin(), _large.end(), [id](const LargeEntry& entry) { return entry.id == id; });
        assert(it != _large.end() && "BroadphaseGrid::Remove: the id is not in the large list");
        if (it == _large.end()) return;
        *it = _large.back();
        _large.pop_back();
    } else {
        for (int x = range.min.x; x <= range.max.x; ++x)
            for (int z = range.min.y; z <= range.max.y; ++z) Take({x, z}, id);
    }
    Count(tag, range.large, -1);
}

void BroadphaseGrid::Add(const glm::ivec2& key, uint8_t tag, uint32_t id) {
    size_t slot = FindSlot(key);
    if (slot == kNoSlot) {
        // Keeps the table at most half full, so probes soon meet an empty slot: with 1024 slots,
        // the 513th cell doubles it. It comes before the search for a place because Grow moves the
        // slots.
        if (2 * (_cellCount + 1) > _slots.size()) Grow();
        const size_t mask = _slots.size() - 1;
        slot = Home(key);
        while (_slots[slot].head != kNone) slot = (slot + 1) & mask;
        _slots[slot] = {key, NewBlock(kNone), 0, 0};
        ++_cellCount;
    } else if (_blocks[_slots[slot].head].count == kBlockSize) {
        // The new block goes in front of the full one, so free space is always found in the head
        // without walking the chain.
        const uint32_t block = NewBlock(_slots[slot].head);
        _slots[slot].head = block;
    }
    const uint32_t bit = 1u << (tag & kLayerBits);
    _slots[slot].layers |= bit;
    if (tag & kTriggerTag) _slots[slot].triggerLayers |= bit;
    // Taken only now, because NewBlock may have enlarged _blocks and moved its elements.
    Block& head = _blocks[_slots[slot].head];
    head.ids[head.count] = id;
    head.tags[head.count] = tag;
    ++head.count;
}

void BroadphaseGrid::Take(const glm::ivec2& key, uint32_t id) {
    const size_t slot = FindSlot(key);
    assert(slot != kNoSlot && "BroadphaseGrid::Remove: the id was never inserted there");
    if (slot == kNoSlot) return;
    const uint32_t headIndex = _slots[slot].head;
    for (uint32_t b = headIndex; b != kNone; b = _blocks[b].next) {
        Block& block = _blocks[b];
        for (uint32_t i = 0; i < block.count; ++i) {
            if (block.ids[i] != id) continue;
            const uint8_t removed = block.tags[i];
            // fill the gap with the head's last entry, so only the head is ever partly full
            Block& head = _blocks[headIndex];
            // If the removed entry is itself the head's last, the copies below write it onto
            // itself and the lowered count alone drops it.
            --head.count;
            block.ids[i] = head.ids[head.count];
            block.tags[i] = head.tags[head.count];
            if (head.count == 0) {
                // Unlinked before FreeBlock, which overwrites next with the free list's link.
                _slots[slot].head = head.next;
                FreeBlock(headIndex);
                if (_slots[slot].head == kNone) {
                    EraseSlot(slot);
                    return;
                }
            }
            // The cell's layer bits stay unless this was the last entry of its layer (or the
            // last trigger of it); a crowded cell usually holds another one near the front.
            const uint8_t layer = removed & kLayerBits;
            bool layerLeft = false;
            // Removing an entry that is no trigger cannot clear the trigger bit, so that half of
            // the search counts as settled from the start.
            bool triggerLeft = !(removed & kTriggerTag);
            for (uint32_t c = _slots[slot].head; c != kNone && !(layerLeft && triggerLeft); c = _blocks[c].next) {
                for (uint32_t k = 0; k < _blocks[c].count; ++k) {
                    const uint8_t tag = _blocks[c].tags[k];
                    if ((tag & kLayerBits) != layer) continue;
                    layerLeft = true;
                    triggerLeft = triggerLeft || (tag & kTriggerTag);
                    if (triggerLeft) break;
                }
            }
            const uint32_t bit = 1u << layer;
            if (!layerLeft) _slots[slot].layers &= ~bit;
            if (!triggerLeft) _slots[slot].triggerLayers &= ~bit;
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

// Freed blocks are chained through the same next field that links a cell's blocks, so a block must
// have left its cell's chain before it comes here. NewBlock takes the most recently freed one
// first.
void BroadphaseGrid::FreeBlock(uint32_t block) {
    _blocks[block].count = 0;
    _blocks[block].next = _freeBlocks;
    _freeBlocks = block;
}

void BroadphaseGrid::EraseSlot(size_t hole) {
    // Emptying a slot in the middle of a probe run would cut off the cells stored behind it, so
    // the hole is moved first and the slot cleared is the one where it ends up.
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
    // Slots hold only the index of their chain, so no block moves. Keys are already unique, so the
    // first empty slot from the new home will do without comparing keys.
    for (const Slot& slot : old) {
        if (slot.head == kNone) continue;
        size_t i = Home(slot.key);
        while (_slots[i].head != kNone) i = (i + 1) & mask;
        _slots[i] = slot;
    }
}

}  // namespace engine
