#pragma once
// The small vocabularies of tween settings: how loops repeat and how a rotation by Euler
// angles travels.

#include <cstdint>

namespace engine {

enum class LoopType : uint8_t {
    Restart,      // each repetition starts again from the start value
    Yoyo,         // repetitions alternate forward and backward (the ease mirrored in time)
    Incremental,  // each repetition starts where the last ended and adds the same change
};

enum class RotateMode : uint8_t {
    Fast,           // the shortest turn to the end orientation, never more than 180 degrees
    FastBeyond360,  // the Euler angles themselves are interpolated: 0 -> 720 about y spins twice
    LocalAxisAdd,   // the angles are added to the start rotation about the node's own axes
};

}  // namespace engine
