#pragma once
// AdState: what the publisher bridge reports about one video or interstitial. Callers grant a
// reward on SUCC only.

#include <cstdint>

namespace game {

enum class AdState : int32_t {
    ERROR = 0,  // nothing was shown
    SUCC = 1,   // watched to the end
    SHOW = 2,
    CLOSE = 3,
    CLICK = 4,
};

}  // namespace game
