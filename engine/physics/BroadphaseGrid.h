#pragma once
// BroadphaseGrid: a uniform grid of cubic cells over world space, hashed so it needs no world
// bounds. Each occupied cell lists the ids (collider proxies) whose bounds touch it, in blocks
// of a few ids drawn from one shared pool; an id whose bounds cover more than kMaxCells cells
// is kept in a short "large" list instead, which every search visits. A cell that empties gives
// its blocks back and leaves the table, so memory follows what is in the grid now, not where
// things have been: once the pool and the table have grown to the scene, moving allocates
// nothing.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/Aabb.h"

namespace engine {

class BroadphaseGrid {
public:
    static constexpr uint32_t kNone = 0xFFFFFFFFu;
    static constexpr int64_t kMaxCells = 256;

    // Cells an entry or a search covers; a `large` entry is not stored cell by cell.
    struct CellRange {
        glm::ivec3 min{0};
        glm::ivec3 max{-1};
        bool large = false;
        int64_t Count() const;
        friend bool operator==(const CellRange&, const CellRange&) = default;
    };

    explicit BroadphaseGrid(float cellSize);

    float CellSize() const { return _cellSize; }
    // Forgets every entry: the owner inserts them again with ranges of the new size.
    void Reset(float cellSize);
    CellRange RangeOf(const Aabb& bounds) const;

    void Insert(uint32_t id, const CellRange& range);
    void Remove(uint32_t id, const CellRange& range);

    // Calls visit(id) for every entry in the cells of `range` (however many) and for every
    // large entry. An id that spans several of those cells is visited once per cell: callers
    // de-duplicate.
    template <class F>
    void ForEachNear(const CellRange& range, F&& visit) const {
        for (const uint32_t id : _large) visit(id);
        for (int x = range.min.x; x <= range.max.x; ++x) {
            for (int z = range.min.z; z <= range.max.z; ++z) {
                for (int y = range.min.y; y <= range.max.y; ++y) {
                    const size_t slot = FindSlot({x, y, z});
                    if (slot == kNoSlot) continue;
                    for (uint32_t b = _slots[slot].head; b != kNone; b = _blocks[b].next) {
                        const Block& block = _blocks[b];
                        for (uint32_t i = 0; i < block.count; ++i) visit(block.ids[i]);
                    }
                }
            }
        }
    }

    size_t EntryCount() const { return _entries; }
    size_t LargeCount() const { return _large.size(); }
    size_t CellCount() const { return _cellCount; }

private:
    static constexpr size_t kNoSlot = ~size_t(0);
    static constexpr uint32_t kBlockSize = 14;  // a block fills one 64-byte line

    struct Block {
        uint32_t ids[kBlockSize];
        uint32_t count = 0;
        uint32_t next = kNone;
    };
    // A cell: its key and its first block (new ids go there; only it may be partly full).
    struct Slot {
        glm::ivec3 key{0};
        uint32_t head = kNone;  // kNone: the slot is empty
    };

    size_t Home(const glm::ivec3& key) const;
    size_t FindSlot(const glm::ivec3& key) const;
    void Add(const glm::ivec3& key, uint32_t id);
    void Take(const glm::ivec3& key, uint32_t id);
    uint32_t NewBlock(uint32_t next);
    void FreeBlock(uint32_t block);
    void EraseSlot(size_t hole);
    void Grow();

    float _cellSize = 1;
    float _inverseCellSize = 1;
    std::vector<Slot> _slots;  // open addressing, power-of-two size, at most half full
    size_t _cellCount = 0;
    std::vector<Block> _blocks;
    uint32_t _freeBlocks = kNone;
    size_t _entries = 0;
    std::vector<uint32_t> _large;
};

}  // namespace engine
