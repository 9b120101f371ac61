#include "engine/core/Rotation.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_access.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

namespace engine {

namespace {
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    // fmod can leave 360 after the addition for tiny negatives
    if (wrapped >= 360.0f) wrapped -= 360.0f;
    return wrapped;
}
}  // namespace

glm::quat QuaternionFromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

glm::vec3 EulerFromQuaternion(const glm::quat& rotation) {
    // R = Ry * Rx * Rz; m(row, col) read from glm's column-major matrix as M[col][row].
    const glm::mat3 M = glm::mat3_cast(glm::normalize(rotation));
    auto m = [&](int row, int col) { return M[col][row]; };
    const float sinX = std::clamp(-m(1, 2), -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y;
    float z;
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m(0, 2), m(2, 2));
        z = std::atan2(m(1, 0), m(1, 1));
    } else {
        y = std::atan2(-m(2, 0), m(0, 0));
        z = 0;
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const float length = glm::length(forward);
    if (length < 1e-6f) return glm::quat(1, 0, 0, 0);
    const glm::vec3 f = forward / length;
    glm::vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // forward is parallel to up: pick any right that is perpendicular
        r = glm::cross(std::abs(f.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, -1), f);
    }
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

float AngleBetween(const glm::quat& a, const glm::quat& b) {
    // atan2 of the relative rotation stays precise for tiny angles, where acos of a dot does not
    const glm::quat delta = glm::inverse(glm::normalize(a)) * glm::normalize(b);
    const float sine = glm::length(glm::vec3(delta.x, delta.y, delta.z));
    return glm::degrees(2.0f * std::atan2(sine, std::abs(delta.w)));
}

// Soldiers make one per goal search: from the two headings' dot and cross products, not angles.
glm::quat YawToward(const glm::quat& from, const glm::vec3& position, const glm::vec3& point) {
    const glm::vec2 toPoint(point.x - position.x, point.z - position.z);
    if (glm::dot(toPoint, toPoint) < 1e-12f) return from;
    const glm::vec3 forward3 = from * kForward;
    glm::vec2 forward(forward3.x, forward3.z);
    if (!(glm::dot(forward, forward) > 1e-12f)) {
        // facing straight up or down: the heading is the yaw of its angles
        const float yaw = glm::radians(EulerFromQuaternion(from).y);
        forward = glm::vec2(std::sin(yaw), std::cos(yaw));
    }
    // heading angle a of (x, z) is atan2(x, z); the turn t = b - a has, scaled by both lengths,
    // cos t = f.t and sin t = f.z t.x - f.x t.z
    const float lengths = std::sqrt(glm::dot(forward, forward) * glm::dot(toPoint, toPoint));
    const float cosine = glm::dot(forward, toPoint);
    const float sine = forward.y * toPoint.x - forward.x * toPoint.y;
    // (cos t/2, sin t/2) is along (1 + cos t, sin t), and for turns past a quarter along
    // (sin t, 1 - cos t), which stays exact where the first fades (its sign flips the
    // quaternion, not the rotation)
    const glm::vec2 half =
        glm::normalize(cosine >= 0 ? glm::vec2(lengths + cosine, sine) : glm::vec2(sine, lengths - cosine));
    return glm::quat(half.x, 0, half.y, 0) * from;
}

bool SameRotation(const glm::quat& a, const glm::quat& b) {
    // q and -q are the same rotation
    const float sign = glm::dot(a, b) < 0 ? -1.0f : 1.0f;
    const glm::quat d = a - sign * b;
    return std::abs(d.w) <= kSameRotationTolerance && std::abs(d.x) <= kSameRotationTolerance &&
           std::abs(d.y) <= kSameRotationTolerance && std::abs(d.z) <= kSameRotationTolerance;
}

}  // namespace engine
