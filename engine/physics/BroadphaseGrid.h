#pragma once
// BroadphaseGrid: a uniform grid of square cells over the ground plane (x and z; a cell is a
// column of any height, since the game's scenes are flat), hashed so it needs no world bounds.
// Each occupied cell lists the ids (collider proxies) whose bounds touch it, each with a tag
// (its layer, whether it is a trigger, and whether the cell is in the id's first column or row
// of cells, so a search meets each id once without keeping a set), in blocks of a few entries
// drawn from one shared pool; the cell also knows which layers it holds, and on which of them
// it holds triggers, so a search skips cells its mask excludes and reads only the ids of
// matching entries.
// An id whose bounds cover more than kMaxCells cells is kept in a short "large" list instead,
// which every search visits: however big a collider is, it costs one entry. A cell that empties
// gives its blocks back and leaves the table, so memory follows what is in the grid now; once
// the pool and the table have grown to the scene, moving allocates nothing.

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/physics/Aabb.h"

namespace engine {

class BroadphaseGrid {
public:
    static constexpr uint32_t kNone = 0xFFFFFFFFu;
    static constexpr int64_t kMaxCells = 256;

    // Cells an entry or a search covers, x in `x` and z in `y`; a `large` entry is not stored
    // cell by cell.
    struct CellRange {
        glm::ivec2 min{0};
        glm::ivec2 max{-1};
        bool large = false;
        bool finite = true;  // false: the bounds had an infinite or NaN coordinate (and `large` is set)
        int64_t Count() const;
        friend bool operator==(const CellRange&, const CellRange&) = default;
    };

    explicit BroadphaseGrid(float cellSize);

    float CellSize() const { return _cellSize; }
    // Forgets every entry: the owner inserts them again with ranges of the new size.
    void Reset(float cellSize);
    CellRange RangeOf(const Aabb& bounds) const;

    // What the grid files an id under: its layer (0..31) and whether it is a trigger. An id
    // keeps its tag until it is removed.
    static uint8_t Tag(int layer, bool trigger) { return Kind(layer, trigger); }
    void Insert(uint32_t id, uint8_t tag, const CellRange& range);
    void Remove(uint32_t id, uint8_t tag, const CellRange& range);

    // Which entries a search wants, one bit per kind of entry: bit `layer` for a solid collider
    // on that layer, bit 32 + `layer` for a trigger (the bit Kind names).
    static uint8_t Kind(int layer, bool trigger) { return uint8_t(layer | (trigger ? kTriggerTag : 0)); }
    static uint64_t Wanted(uint32_t solidLayers, uint32_t triggerLayers) {
        return uint64_t(solidLayers) | (uint64_t(triggerLayers) << 32);
    }

    // Calls visit(id, first) for each wanted entry in the cells of `range` and for each wanted
    // large entry, in no particular order; `first` is true for one visit of each id and false
    // when an id spanning several cells is met again. Repeats are passed rather than skipped so
    // that callers can drop them by arithmetic: they follow no pattern a branch predictor could
    // learn, while whether an entry is wanted mostly does (a search wants nearly everything
    // near it, or little of a crowd).
    template <class F>
    void ForEachNear(const CellRange& range, uint64_t wanted, F&& visit) const {
        for (const LargeEntry& entry : _large)
            if ((wanted >> KindOf(entry.tag)) & 1u) visit(entry.id, true);
        const uint32_t solids = uint32_t(wanted);
        const uint32_t triggers = uint32_t(wanted >> 32);
        if (!((solids & _cellLayers) | (triggers & _triggerCellLayers))) return;
        for (int x = range.min.x; x <= range.max.x; ++x) {
            // An id spanning several cells is visited in the first of them the search covers:
            // in its own first column (row), or in the search's first column (row).
            const uint8_t columnNeed = x == range.min.x ? 0 : kFirstColumn;
            for (int z = range.min.y; z <= range.max.y; ++z) {
                const size_t slot = FindSlot({x, z});
                if (slot == kNoSlot) continue;
                const Slot& cell = _slots[slot];
                if (!((solids & cell.layers) | (triggers & cell.triggerLayers))) continue;
                const uint8_t need = columnNeed | (z == range.min.y ? 0 : kFirstRow);
                for (uint32_t b = cell.head; b != kNone; b = _blocks[b].next) {
                    const Block& block = _blocks[b];
                    const uint32_t count = block.count;  // read once: `visit` may write through any pointer
                    for (uint32_t i = 0; i < count; ++i) {
                        const uint8_t tag = block.tags[i];
                        if ((wanted >> KindOf(tag)) & 1u) visit(block.ids[i], (tag & need) == need);
                    }
                }
            }
        }
    }

    size_t EntryCount() const { return _entries; }
    size_t LargeCount() const { return _large.size(); }
    size_t CellCount() const { return _cellCount; }
    // Blocks ever made (in use or free): the pool's size, which only grows with what the grid
    // held at once.
    size_t BlockCount() const { return _blocks.size(); }

private:
    static constexpr size_t kNoSlot = ~size_t(0);
    static constexpr uint32_t kBlockSize = 11;  // a block fills one 64-byte line
    static constexpr uint8_t kLayerBits = 31;
    static constexpr uint8_t kTriggerTag = 0x20;  // so that layer and flag make the Kind
    // Set on the entries of an id's first column (x) and first row (z) of cells.
    static constexpr uint8_t kFirstColumn = 0x40;
    static constexpr uint8_t kFirstRow = 0x80;

    // The tag's bit in a Wanted set.
    static uint32_t KindOf(uint8_t tag) { return tag & 63u; }

    struct alignas(64) Block {
        uint32_t ids[kBlockSize];
        uint8_t tags[kBlockSize];
        uint8_t count = 0;
        uint32_t next = kNone;
    };
    // A cell: its key, its first block (new entries go there; only it may be partly full) and
    // the layers of its entries.
    struct Slot {
        glm::ivec2 key{0};
        uint32_t head = kNone;  // kNone: the slot is empty
        uint32_t layers = 0;
        uint32_t triggerLayers = 0;
    };
    struct LargeEntry {
        uint32_t id;
        uint8_t tag;
    };

    size_t Home(const glm::ivec2& key) const {
        const uint32_t hash = (uint32_t(key.x) * 73856093u) ^ (uint32_t(key.y) * 83492791u);
        return size_t(hash ^ (hash >> 15)) & (_slots.size() - 1);
    }
    size_t FindSlot(const glm::ivec2& key) const {
        const size_t mask = _slots.size() - 1;
        for (size_t i = Home(key);; i = (i + 1) & mask) {
            const Slot& slot = _slots[i];
            if (slot.head == kNone) return kNoSlot;
            if (slot.key == key) return i;
        }
    }
    void Add(const glm::ivec2& key, uint8_t tag, uint32_t id);
    void Take(const glm::ivec2& key, uint32_t id);
    uint32_t NewBlock(uint32_t next);
    void FreeBlock(uint32_t block);
    void EraseSlot(size_t hole);
    void Grow();
    void Count(uint8_t tag, bool large, int change);

    float _cellSize = 1;
    float _inverseCellSize = 1;
    std::vector<Slot> _slots;  // open addressing, power-of-two size, at most half full
    size_t _cellCount = 0;
    std::vector<Block> _blocks;
    uint32_t _freeBlocks = kNone;
    size_t _entries = 0;
    std::vector<LargeEntry> _large;
    // Layers with an entry in some cell, and with a trigger in some cell: a search on layers
    // nobody uses visits no cell.
    uint32_t _cellLayers = 0;
    uint32_t _triggerCellLayers = 0;
    uint32_t _inCells[32] = {};         // ids stored cell by cell, per layer
    uint32_t _triggersInCells[32] = {};  // of those, triggers
};

}  // namespace engine
