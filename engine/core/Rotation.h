#pragma once
// Rotations as the content files write them: Euler angles in degrees, applied about z, then x,
// then y (so yaw is outermost). +z is forward, +x right, +y up.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

glm::quat QuaternionFromEuler(const glm::vec3& degrees);
// Angles in [0, 360). At the poles (pitch +-90) the roll is folded into the yaw.
glm::vec3 EulerFromQuaternion(const glm::quat& rotation);
// Rotation whose forward is `forward` and whose up is as close to `up` as possible. A zero
// forward gives the identity; a forward parallel to `up` keeps a sensible roll.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});
float AngleBetween(const glm::quat& a, const glm::quat& b);  // degrees
// The rotation that turns `from` about world up until its heading, seen from `position`, faces
// `point` (the short way; a half turn goes counter-clockwise seen from above). Pitch and roll
// are kept; a point straight above or below gives `from`.
glm::quat YawToward(const glm::quat& from, const glm::vec3& position, const glm::vec3& point);
// Whether two unit quaternions are one rotation up to float rounding: each component (of b or
// -b) within kSameRotationTolerance of a's, about 1e-4 degrees. A slerp that ends where it
// began, or a world rotation taken back to local, lands a few ulps off; such a result is no change.
inline constexpr float kSameRotationTolerance = 1e-6f;
bool SameRotation(const glm::quat& a, const glm::quat& b);

inline constexpr glm::vec3 kForward{0, 0, 1};
inline constexpr glm::vec3 kRight{1, 0, 0};
inline constexpr glm::vec3 kUp{0, 1, 0};

}  // namespace engine
