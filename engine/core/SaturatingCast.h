#pragma once
// SaturatingCast<I>(f): a float or double turned into an integer type without undefined
// behaviour. Values beyond the type's range give its nearest limit, NaN gives 0, the rest
// truncate toward zero as a plain cast does. Every conversion of a number that content or a
// calculation on content can make large goes through it.

#include <concepts>
#include <limits>

namespace engine {

template <std::integral I, std::floating_point F>
constexpr I SaturatingCast(F value) {
    // Both limits as F: the lower one is exact (0 or a power of two); the upper one may round up
    // to the next power of two, which is itself out of range, so ">=" is the right test.
    constexpr F kLow = static_cast<F>(std::numeric_limits<I>::min());
    constexpr F kHigh = static_cast<F>(std::numeric_limits<I>::max());
    if (value != value) return 0;
    if (value >= kHigh) return std::numeric_limits<I>::max();
    if (value <= kLow) return std::numeric_limits<I>::min();
    return static_cast<I>(value);
}

}  // namespace engine
