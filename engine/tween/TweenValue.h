#pragma once
// TweenValue: how the value types a generic tween can drive (float, int, 2D and 3D vectors,
// colours) are carried inside a tween, as the first components of a glm::vec4.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Color.h"
#include "engine/core/Mathf.h"

namespace engine {

template <class V>
struct TweenValueTraits;

template <>
struct TweenValueTraits<float> {
    static glm::vec4 ToVec4(float v) { return {v, 0, 0, 0}; }
    static float FromVec4(const glm::vec4& v) { return v.x; }
};

// Counted values land on the nearest whole number (halves to even), like any rounding here.
template <>
struct TweenValueTraits<int> {
    static glm::vec4 ToVec4(int v) { return {float(v), 0, 0, 0}; }
    static int FromVec4(const glm::vec4& v) { return Mathf::RoundToInt(v.x); }
};

template <>
struct TweenValueTraits<glm::vec2> {
    static glm::vec4 ToVec4(const glm::vec2& v) { return {v, 0, 0}; }
    static glm::vec2 FromVec4(const glm::vec4& v) { return {v.x, v.y}; }
};

template <>
struct TweenValueTraits<glm::vec3> {
    static glm::vec4 ToVec4(const glm::vec3& v) { return {v, 0}; }
    static glm::vec3 FromVec4(const glm::vec4& v) { return {v.x, v.y, v.z}; }
};

template <>
struct TweenValueTraits<Color> {
    static glm::vec4 ToVec4(const Color& c) { return {c.r, c.g, c.b, c.a}; }
    static Color FromVec4(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }
};

}  // namespace engine
