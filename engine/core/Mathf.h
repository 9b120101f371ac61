#pragma once
// Mathf: the float helpers game code expects (rounding, clamping, interpolation, angles) and a
// few vector helpers on glm. Rounding sends halves to the even neighbour and is computed from
// floor, so it does not depend on the floating-point rounding mode.

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/SaturatingCast.h"

namespace engine {

struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive float (a denormal), as game code uses it: "x < Epsilon" means
    // "x is not positive".
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    static float Abs(float f) { return std::fabs(f); }
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }

    // Nearest integer, halves to the even one: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
    static float Round(float f) {
        if (!std::isfinite(f)) return f;
        float low = std::floor(f);
        float fraction = f - low;  // exact: the fraction of a float is itself a float
        float result;
        if (fraction > 0.5f) {
            result = low + 1.0f;
        } else if (fraction < 0.5f) {
            result = low;
        } else {
            result = std::fmod(low, 2.0f) == 0.0f ? low : low + 1.0f;
        }
        return std::copysign(result, f);  // -0.4 rounds to -0, as the value's sign says
    }

    // The int conversions saturate at the int range and give 0 for NaN, where a plain cast
    // would be undefined.
    static int RoundToInt(float f) { return ToInt(Round(f)); }
    static int FloorToInt(float f) { return ToInt(std::floor(f)); }
    static int CeilToInt(float f) { return ToInt(std::ceil(f)); }
    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }

    static float Clamp(float value, float min, float max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    static int Clamp(int value, int min, int max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b, as a fraction in [0, 1]; 0 when a == b.
    static float InverseLerp(float a, float b, float value) {
        if (a == b) return 0.0f;
        return Clamp01((value - a) / (b - a));
    }

    // Steps current towards target by at most maxDelta, never past it.
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }

    // Equal within a relative tolerance for large values and a small absolute one near zero.
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), FLT_EPSILON * 8.0f);
    }

    // 1 for zero and positive values, -1 for negative ones.
    static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    // Wraps t into [0, length).
    static float Repeat(float t, float length) {
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    // Moves back and forth between 0 and length as t grows.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }
    // The shortest signed turn in degrees from current to target, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }

    static glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistanceDelta) {
        glm::vec3 toTarget = target - current;
        float distance = glm::length(toTarget);
        if (distance <= maxDistanceDelta || distance == 0.0f) return target;
        return current + toTarget / distance * maxDistanceDelta;
    }
    static float Distance(const glm::vec3& a, const glm::vec3& b) { return glm::length(b - a); }
    static float Distance(const glm::vec2& a, const glm::vec2& b) { return glm::length(b - a); }
    // The vector shortened to maxLength when it is longer, unchanged otherwise.
    static glm::vec3 ClampMagnitude(const glm::vec3& v, float maxLength) {
        float lengthSquared = glm::dot(v, v);
        if (lengthSquared <= maxLength * maxLength) return v;
        return v * (maxLength / std::sqrt(lengthSquared));
    }

private:
    static int ToInt(float f) { return SaturatingCast<int>(f); }
};

}  // namespace engine
