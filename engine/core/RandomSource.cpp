#include "engine/core/RandomSource.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

// 2^24 + 1 steps give every multiple of 2^-24 in [0, 1], both ends included; 24 bits is all a
// float mantissa can hold at 1.
constexpr uint32_t kValueSteps = (1u << 24) + 1u;
constexpr float kValueScale = 1.0f / 16777216.0f;

}  // namespace

void RandomSource::InitState(uint32_t seed) {
    uint64_t x = seed;
    uint64_t a = SplitMix64(x);
    uint64_t b = SplitMix64(x);
    _state[0] = static_cast<uint32_t>(a);
    _state[1] = static_cast<uint32_t>(a >> 32);
    _state[2] = static_cast<uint32_t>(b);
    _state[3] = static_cast<uint32_t>(b >> 32);
    // An all-zero state would only ever produce zeros.
    if ((_state[0] | _state[1] | _state[2] | _state[3]) == 0) _state[0] = 1;
}

uint32_t RandomSource::NextUInt() {
    uint32_t result = Rotl(_state[1] * 5u, 7) * 9u;
    uint32_t t = _state[1] << 9;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = Rotl(_state[3], 11);
    return result;
}

uint32_t RandomSource::Below(uint32_t bound) {
    if (bound == 0) return NextUInt();
    // Multiply-shift maps 32 random bits onto [0, bound); the low word tells whether this draw
    // fell in the short, over-represented slice, which is redrawn.
    uint64_t m = uint64_t{NextUInt()} * bound;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < bound) {
        uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            m = uint64_t{NextUInt()} * bound;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32);
}

int RandomSource::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The span of two ints fits in 32 unsigned bits even for [INT_MIN, INT_MAX).
    auto span = static_cast<uint32_t>(int64_t{maxExclusive} - int64_t{minInclusive});
    return static_cast<int>(int64_t{minInclusive} + int64_t{Below(span)});
}

float RandomSource::Value() { return static_cast<float>(Below(kValueSteps)) * kValueScale; }

float RandomSource::Range(float min, float max) {
    float t = Value();
    // In double so that wide ranges do not overflow and t == 1 lands on max; the clamp keeps
    // the final rounding to float between the ends.
    double v = double{min} + (double{max} - double{min}) * double{t};
    float lo = std::min(min, max);
    float hi = std::max(min, max);
    return std::clamp(static_cast<float>(v), lo, hi);
}

glm::vec2 RandomSource::InsideUnitCircle() {
    // Rejection from the square keeps the density uniform (a random radius would crowd the
    // centre); about 79% of draws are accepted.
    for (;;) {
        glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

glm::vec3 RandomSource::InsideUnitSphere() {
    for (;;) {
        glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

glm::vec3 RandomSource::OnUnitSphere() {
    for (;;) {
        glm::vec3 p = InsideUnitSphere();
        float lengthSquared = p.x * p.x + p.y * p.y + p.z * p.z;
        // Points very near the centre have no reliable direction after rounding.
        if (lengthSquared < 1e-6f) continue;
        return p / std::sqrt(lengthSquared);
    }
}

}  // namespace engine
