#include "engine/tween/CatmullRomPath.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/SaturatingCast.h"

namespace engine {

void CatmullRomPath::Build(std::span<const glm::vec3> points) {
    _points.assign(points.begin(), points.end());
    _distances.clear();
    if (_points.empty()) return;
    // Three points make 20 steps and a table of 21 entries. A single point makes no steps, so the
    // table holds one 0 and Length() is 0.
    const size_t samples = (_points.size() - 1) * kSubdivisions;
    _distances.push_back(0);
    glm::vec3 previous = _points.front();
    for (size_t i = 1; i <= samples; ++i) {
        const glm::vec3 here = AtParameter(float(i) / kSubdivisions);
        _distances.push_back(_distances.back() + glm::length(here - previous));
        previous = here;
    }
}

void CatmullRomPath::Clear() {
    _points.clear();
    _distances.clear();
}

glm::vec3 CatmullRomPath::Control(ptrdiff_t index) const {
    const auto count = ptrdiff_t(_points.size());
    // Mirrored ends make the curve leave the first point heading for the second, at the
    // speed of the first segment, instead of starting from rest.
    if (index < 0) return count > 1 ? 2.0f * _points[0] - _points[1] : _points[0];
    if (index >= count) return count > 1 ? 2.0f * _points[size_t(count - 1)] - _points[size_t(count - 2)] : _points.back();
    return _points[size_t(index)];
}

glm::vec3 CatmullRomPath::AtParameter(float s) const {
    if (_points.empty()) return glm::vec3(0);
    const float last = float(_points.size() - 1);
    s = s >= 0 ? std::min(s, last) : 0.0f;  // NaN (from a length that overflowed) counts as the start
    auto segment = SaturatingCast<ptrdiff_t>(std::floor(s));
    if (segment >= ptrdiff_t(last)) segment = ptrdiff_t(last) - 1;
    if (segment < 0) return _points.front();  // a single point
    const float u = s - float(segment);
    const glm::vec3 p0 = Control(segment - 1);
    const glm::vec3 p1 = Control(segment);
    const glm::vec3 p2 = Control(segment + 1);
    const glm::vec3 p3 = Control(segment + 2);
    const float u2 = u * u;
    const float u3 = u2 * u;
    return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

glm::vec3 CatmullRomPath::AtDistance(float fraction) const {
    if (_points.empty()) return glm::vec3(0);
    const float total = Length();
    if (total <= 0 || fraction <= 0) return _points.front();
    if (fraction >= 1) return _points.back();
    const float distance = fraction * total;
    // First sample at or beyond the distance; the answer lies between it and the one before.
    const auto it = std::lower_bound(_distances.begin() + 1, _distances.end(), distance);
    // The search skips entry 0, so index is at least 1 and index - 1 is valid.
    const auto index = size_t(it - _distances.begin());
    const float before = _distances[index - 1];
    const float span = _distances[index] - before;
    // With distances 0, 1, 3 and distance 2, index is 2 and within is 0.5, giving parameter 1.5 /
    // 10 = 0.15.
    const float within = span > 0 ? (distance - before) / span : 0.0f;
    return AtParameter((float(index - 1) + within) / kSubdivisions);
}

}  // namespace engine
