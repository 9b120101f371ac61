#pragma once
// The dark rim round letters, shared by world text and interface labels: the letters are drawn
// in the rim colour shifted round a circle, every copy before any letter, so a rim never covers
// a neighbouring letter. A point just outside a letter lies under a third to a half of the
// copies, so each copy's opacity is set for a third of them together to give the rim's: solid
// near the letter, soft at the rim's outer edge.

#include <cmath>

#include <glm/vec2.hpp>

namespace engine {

// Enough copies that a rim a few pixels wide shows no gaps.
inline constexpr int kTextRimDirections = 12;

inline float TextRimCopyAlpha(float rimAlpha) { return 1 - std::pow(1 - rimAlpha, 3.0f / float(kTextRimDirections)); }

// Calls shift(offset) once per copy, the offsets `rimPixels` long.
template <class F>
void ForEachTextRimShift(float rimPixels, F&& shift) {
    for (int i = 0; i < kTextRimDirections; ++i) {
        const float angle = 6.28318530718f * float(i) / float(kTextRimDirections);
        shift(glm::vec2(std::cos(angle), std::sin(angle)) * rimPixels);
    }
}

}  // namespace engine
