#pragma once
// LayerMembers: the colliders filed under one layer, with their bounds and trigger flags, for
// searches that read a whole layer rather than the grid's cells (a few enemies around a squad).
// Every bullet's sweep reads its mask's lists from end to end, so they are laid out four
// colliders to a block, coordinate by coordinate, and tested four at a time.

#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/physics/Aabb.h"

namespace engine {

class LayerMembers {
public:
    static constexpr uint32_t kNone = 0xFFFFFFFFu;

    size_t Size() const { return _count; }

    // Returns the member's place, which changes only when another member leaves.
    uint32_t Add(uint32_t id, const Aabb& bounds, bool trigger) {
        if (_count % kLanes == 0) _blocks.push_back(EmptyBlock());
        const uint32_t place = _count++;
        Write(place, id, bounds, trigger);
        return place;
    }
    // The last member fills the gap; returns its id, or kNone when the last one left.
    uint32_t Remove(uint32_t place) {
        const uint32_t last = --_count;
        uint32_t moved = kNone;
        if (place != last) {
            const Block& from = _blocks[last / kLanes];
            const uint32_t lane = last % kLanes;
            moved = from.id[lane];
            const Aabb bounds{{from.minX[lane], from.minY[lane], from.minZ[lane]},
                              {from.maxX[lane], from.maxY[lane], from.maxZ[lane]}};
            Write(place, moved, bounds, from.trigger[lane] != 0);
        }
        if (last % kLanes == 0)
            _blocks.pop_back();
        else
            Clear(last);
        return moved;
    }
    void SetBounds(uint32_t place, const Aabb& bounds) {
        Block& block = _blocks[place / kLanes];
        const uint32_t lane = place % kLanes;
        block.minX[lane] = bounds.min.x;
        block.minY[lane] = bounds.min.y;
        block.minZ[lane] = bounds.min.z;
        block.maxX[lane] = bounds.max.x;
        block.maxY[lane] = bounds.max.y;
        block.maxZ[lane] = bounds.max.z;
    }

    // Writes to `out` the ids of the members of the wanted kinds (solid, trigger) whose bounds
    // meet `box`; returns how many.
    size_t Collect(const Aabb& box, bool solids, bool triggers, uint32_t* out) const {
        size_t count = 0;
#if defined(__SSE2__)
        const __m128 loX = _mm_set1_ps(box.min.x), loY = _mm_set1_ps(box.min.y), loZ = _mm_set1_ps(box.min.z);
        const __m128 hiX = _mm_set1_ps(box.max.x), hiY = _mm_set1_ps(box.max.y), hiZ = _mm_set1_ps(box.max.z);
        const __m128 wantSolid = _mm_castsi128_ps(_mm_set1_epi32(solids ? -1 : 0));
        const __m128 wantTrigger = _mm_castsi128_ps(_mm_set1_epi32(triggers ? -1 : 0));
        for (const Block& block : _blocks) {
            // ordered comparisons: an empty lane's NaN, like a collider's own NaN bounds, meets nothing
            const __m128 x = _mm_and_ps(_mm_cmple_ps(_mm_load_ps(block.minX), hiX),
                                        _mm_cmpge_ps(_mm_load_ps(block.maxX), loX));
            const __m128 z = _mm_and_ps(_mm_cmple_ps(_mm_load_ps(block.minZ), hiZ),
                                        _mm_cmpge_ps(_mm_load_ps(block.maxZ), loZ));
            const __m128 y = _mm_and_ps(_mm_cmple_ps(_mm_load_ps(block.minY), hiY),
                                        _mm_cmpge_ps(_mm_load_ps(block.maxY), loY));
            const __m128 meets = _mm_and_ps(_mm_and_ps(x, z), y);
            const __m128 trigger = _mm_castsi128_ps(_mm_load_si128(reinterpret_cast<const __m128i*>(block.trigger)));
            const __m128 wanted = _mm_or_ps(_mm_and_ps(trigger, wantTrigger), _mm_andnot_ps(trigger, wantSolid));
            // most blocks hold nothing near: the loop below rarely runs
            for (int lanes = _mm_movemask_ps(_mm_and_ps(meets, wanted)); lanes != 0; lanes &= lanes - 1)
                out[count++] = block.id[std::countr_zero(unsigned(lanes))];
        }
#else
        for (uint32_t place = 0; place < _count; ++place) {
            const Block& block = _blocks[place / kLanes];
            const uint32_t lane = place % kLanes;
            const bool meets = (block.minX[lane] <= box.max.x) & (block.maxX[lane] >= box.min.x) &
                               (block.minZ[lane] <= box.max.z) & (block.maxZ[lane] >= box.min.z) &
                               (block.minY[lane] <= box.max.y) & (block.maxY[lane] >= box.min.y);
            const bool wanted = block.trigger[lane] ? triggers : solids;
            out[count] = block.id[lane];
            count += size_t(meets & wanted);
        }
#endif
        return count;
    }

private:
    static constexpr uint32_t kLanes = 4;
    struct alignas(16) Block {
        float minX[kLanes], minY[kLanes], minZ[kLanes];
        float maxX[kLanes], maxY[kLanes], maxZ[kLanes];
        uint32_t trigger[kLanes];  // all ones for a trigger (as the grid files it)
        uint32_t id[kLanes];
    };

    static Block EmptyBlock() {
        Block block{};
        for (uint32_t lane = 0; lane < kLanes; ++lane) block.minX[lane] = std::numeric_limits<float>::quiet_NaN();
        return block;
    }
    void Write(uint32_t place, uint32_t id, const Aabb& bounds, bool trigger) {
        SetBounds(place, bounds);
        Block& block = _blocks[place / kLanes];
        block.trigger[place % kLanes] = trigger ? ~0u : 0u;
        block.id[place % kLanes] = id;
    }
    void Clear(uint32_t place) {
        Block& block = _blocks[place / kLanes];
        block.minX[place % kLanes] = std::numeric_limits<float>::quiet_NaN();
        block.id[place % kLanes] = kNone;
    }

    std::vector<Block> _blocks;
    uint32_t _count = 0;
};

}  // namespace engine
