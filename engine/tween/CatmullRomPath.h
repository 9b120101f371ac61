#pragma once
// CatmullRomPath: a smooth curve through a list of points (uniform Catmull-Rom, the ends
// continued by mirroring their neighbours), sampled 10 times per segment into an arc-length
// table so that a position can be asked for by the fraction of the distance travelled.

#include <cstddef>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

class CatmullRomPath {
public:
    static constexpr int kSubdivisions = 10;

    // Keeps the capacity of earlier builds, so a pooled path rebuilt with no more points than
    // before does not allocate.
    void Build(std::span<const glm::vec3> points);
    void Clear();

    size_t PointCount() const { return _points.size(); }
    const glm::vec3& Point(size_t index) const { return _points[index]; }
    // The length of the sampled curve.
    float Length() const { return _distances.empty() ? 0.0f : _distances.back(); }

    // The point `fraction` of the way along the curve by distance (0 = first point, 1 = last);
    // fractions outside [0, 1] stay at the ends. Every point of the list is passed exactly.
    glm::vec3 AtDistance(float fraction) const;
    // The point at curve parameter s (0 = first point, 1 = second, ..., count - 1 = last).
    glm::vec3 AtParameter(float s) const;

private:
    glm::vec3 Control(ptrdiff_t index) const;

    std::vector<glm::vec3> _points;
    std::vector<float> _distances;  // arc length at each sample, kSubdivisions per segment
};

}  // namespace engine
