/*
 * Maps icon names to numbers and supplies the GLSL that turns such a number into a distance. The
 * two halves are joined only by position: the index of a name in kNames is the value that
 * IconDistance compares with, from 0 for "coin" to 13 for "play". Adding, removing or reordering a
 * name therefore needs the matching change in the shader branches, and nothing checks that they
 * agree. All the data is constant, so the methods share no changing state.
 */
#include "engine/render/IconShapes.h"

#include <array>

namespace engine {

namespace {

// Order is the shader's numbering.
constexpr std::array<std::string_view, 14> kNames = {
    "coin", "video", "gear", "sound", "music", "arrow", "arrowLeft", "arrowUp", "arrowDown", "hand",
    "close", "check", "star", "play",
};

// Shapes combine by distance: min joins two, and max(a, -b) cuts b out of a. At the centre of
// "video" the body gives -0.68 and the triangle about -0.21, so the result is +0.21, a hole. The
// gear folds every angle into one 45 degree sector, so a point at 50 degrees is tested as if at 5
// and one tooth serves for eight. The turned arrows rotate the point instead of the shape: for
// "arrowUp", (0, 0.95) becomes (0.95, 0), the tip. Coin and hand details change only shade,
// leaving the outline alone.
constexpr std::string_view kSource = R"GLSL(
float SdCircle(vec2 p, float r) { return length(p) - r; }
float SdBox(vec2 p, vec2 extent) {
    vec2 q = abs(p) - extent;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0);
}
float SdRoundBox(vec2 p, vec2 extent, float r) { return SdBox(p, extent - vec2(r)) - r; }
float SdSegment(vec2 p, vec2 a, vec2 b, float r) {
    vec2 pa = p - a, ba = b - a;
    float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
    return length(pa - ba * h) - r;
}
float SdTriangle(vec2 p, vec2 a, vec2 b, vec2 c) {
    vec2 e0 = b - a, e1 = c - b, e2 = a - c;
    vec2 v0 = p - a, v1 = p - b, v2 = p - c;
    vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
    vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
    vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
    float s = sign(e0.x * e2.y - e0.y * e2.x);
    vec2 d = min(min(vec2(dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                     vec2(dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                 vec2(dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -sqrt(d.x) * sign(d.y);
}
// A ring of radius r and half width w, kept within `spread` radians of the +x axis.
float SdArc(vec2 p, float r, float w, float spread) {
    float ring = abs(length(p) - r) - w;
    float side = (abs(atan(p.y, p.x)) - spread) * length(p);
    return max(ring, side);
}
float SdStar(vec2 p, float r, float inner) {
    const float k = 6.2831853 / 5.0;
    float a = atan(p.x, p.y);
    a = mod(a + k * 0.5, k) - k * 0.5;
    vec2 q = length(p) * vec2(abs(sin(a)), cos(a));
    vec2 tip = vec2(0.0, r);
    vec2 notch = inner * vec2(sin(k * 0.5), cos(k * 0.5));
    vec2 e = notch - tip;
    vec2 w = q - tip;
    float h = clamp(dot(w, e) / dot(e, e), 0.0, 1.0);
    float d = length(w - e * h);
    return (e.x * w.y - e.y * w.x) < 0.0 ? -d : d;
}
float Arrow(vec2 p) {
    return min(SdBox(p - vec2(-0.3, 0.0), vec2(0.55, 0.17)),
               SdTriangle(p, vec2(0.15, 0.62), vec2(0.95, 0.0), vec2(0.15, -0.62)));
}

float IconDistance(int icon, vec2 p, out float shade) {
    shade = 1.0;
    if (icon == 0) {  // coin: a disc with an engraved rim and mark
        float rim = abs(length(p) - 0.68) - 0.07;
        float mark = SdRoundBox(p, vec2(0.14, 0.36), 0.1);
        if (min(rim, mark) < 0.0) shade = 0.72;
        return SdCircle(p, 0.92);
    }
    if (icon == 1) {  // video: a screen with a play triangle cut out
        float body = SdRoundBox(p, vec2(0.92, 0.68), 0.2);
        float play = SdTriangle(p, vec2(-0.25, 0.38), vec2(0.42, 0.0), vec2(-0.25, -0.38));
        return max(body, -play);
    }
    if (icon == 2) {  // gear: eight teeth round a wheel with a hole
        const float sector = 6.2831853 / 8.0;
        float a = mod(atan(p.y, p.x) + sector * 0.5, sector) - sector * 0.5;
        vec2 q = length(p) * vec2(cos(a), sin(a));
        float wheel = min(SdCircle(p, 0.7), SdRoundBox(q - vec2(0.78, 0.0), vec2(0.2, 0.17), 0.04));
        return max(wheel, -SdCircle(p, 0.3));
    }
    if (icon == 3) {  // sound: a speaker and two waves
        float speaker = min(SdBox(p - vec2(-0.68, 0.0), vec2(0.2, 0.26)),
                            SdTriangle(p, vec2(-0.62, 0.0), vec2(-0.1, 0.62), vec2(-0.1, -0.62)));
        vec2 q = p - vec2(-0.12, 0.0);
        float waves = min(SdArc(q, 0.42, 0.07, 0.85), SdArc(q, 0.78, 0.07, 0.85));
        return min(speaker, waves);
    }
    if (icon == 4) {  // music: two beamed notes
        float heads = min(SdCircle((p - vec2(-0.47, -0.58)) * vec2(1.0, 1.3), 0.26),
                          SdCircle((p - vec2(0.43, -0.43)) * vec2(1.0, 1.3), 0.26));
        float stems = min(SdSegment(p, vec2(-0.25, -0.55), vec2(-0.25, 0.62), 0.07),
                          SdSegment(p, vec2(0.65, -0.4), vec2(0.65, 0.77), 0.07));
        float beam = SdSegment(p, vec2(-0.25, 0.66), vec2(0.65, 0.82), 0.12);
        return min(heads, min(stems, beam));
    }
    if (icon == 5) return Arrow(p);
    if (icon == 6) return Arrow(-p);
    if (icon == 7) return Arrow(vec2(p.y, -p.x));
    if (icon == 8) return Arrow(vec2(-p.y, p.x));
    if (icon == 9) {  // hand: a pointing finger over a fist, thumb to the left
        float finger = SdSegment(p, vec2(0.0, -0.1), vec2(0.0, 0.76), 0.17);
        float palm = SdRoundBox(p - vec2(0.14, -0.45), vec2(0.44, 0.36), 0.16);
        float thumb = SdSegment(p, vec2(-0.22, -0.42), vec2(-0.55, -0.05), 0.14);
        float knuckles = min(SdCircle(p - vec2(0.28, -0.12), 0.14), SdCircle(p - vec2(0.52, -0.16), 0.13));
        float d = min(min(finger, palm), min(thumb, knuckles));
        if (SdSegment(p, vec2(0.17, -0.25), vec2(0.17, -0.02), 0.025) < 0.0 ||
            SdSegment(p, vec2(0.4, -0.28), vec2(0.4, -0.06), 0.025) < 0.0) shade = 0.75;
        return d;
    }
    if (icon == 10)
        return min(SdSegment(p, vec2(-0.7, -0.7), vec2(0.7, 0.7), 0.16), SdSegment(p, vec2(-0.7, 0.7), vec2(0.7, -0.7), 0.16));
    if (icon == 11)
        return min(SdSegment(p, vec2(-0.75, 0.0), vec2(-0.25, -0.5), 0.16), SdSegment(p, vec2(-0.25, -0.5), vec2(0.75, 0.55), 0.16));
    if (icon == 12) return SdStar(p - vec2(0.0, -0.06), 0.98, 0.42);
    if (icon == 13) return SdTriangle(p, vec2(-0.6, 0.8), vec2(0.85, 0.0), vec2(-0.6, -0.8));
    return 1.0;
}
)GLSL";

}  // namespace

// Compares the whole name, case included, so "arrowUp" gives 7 and "arrowup" gives -1. A linear
// scan is enough for so short a table.
int IconShapes::Find(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return int(i);
    // No branch of IconDistance matches -1, so the shader's fallback distance of 1.0 would put
    // every point outside the shape.
    return -1;
}

// The span views a constant with static storage, so it stays valid for the whole run, and a name's
// position in it equals the number Find returns.
std::span<const std::string_view> IconShapes::Names() { return kNames; }

// The text has no #version line or main, so it has to be placed inside a complete shader, after
// the version directive and before the code that calls IconDistance.
std::string_view IconShapes::ShaderSource() { return kSource; }

}  // namespace engine
