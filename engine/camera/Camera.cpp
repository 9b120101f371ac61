/*
 * Converts points between world, viewport and screen space and builds the matrices for drawing,
 * from the node's pose and the camera system's screen size. World conversions pass through
 * camera-local space, scaled by the view's half extent at distance 1; screen conversions only
 * multiply or divide by the pixel size. Enabling and disabling keep the camera system's list
 * current, and Main asks that system for its choice.
 */
#include "engine/camera/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/camera/CameraSystem.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneNode.h"
#include "engine/reflect/Reflect.h"

namespace engine {

Camera* Camera::Main() { return CameraSystem::Current().MainCamera(); }

glm::vec2 Camera::ScreenSize() const { return CameraSystem::Current().ScreenSize(); }

float Camera::Aspect() const {
    const glm::vec2 size = ScreenSize();
    return size.x / size.y;
}

glm::vec2 Camera::HalfExtent() const {
    // Half the vertical angle gives half the height: 60 degrees gives tan(30) = 0.577, and on a
    // 16:9 screen the half width is about 1.026.
    const float halfHeight = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    return {halfHeight * Aspect(), halfHeight};
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const SceneNode& node = Node();
    // The position is subtracted before the rotation is undone. The node's scale is not used.
    const glm::vec3 local = glm::inverse(node.Rotation()) * (world - node.Position());
    // A point in the camera's own plane has no projection; nudge it off rather than divide
    // by zero. Points behind the camera come out mirrored, with a negative z.
    float depth = local.z;
    // Copying the sign keeps the point on its own side of the plane. The returned z is still the
    // unadjusted local.z.
    if (std::fabs(depth) < 1e-6f) depth = std::copysign(1e-6f, depth);
    const glm::vec2 half = HalfExtent();
    // With half extents of 1, local (1, 0, 2) gives x = 0.5 + 0.5 * 1 / 2 = 0.75 and y = 0.5.
    return {0.5f + 0.5f * local.x / (depth * half.x), 0.5f + 0.5f * local.y / (depth * half.y), local.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const glm::vec2 half = HalfExtent();
    const float depth = viewport.z;
    // Undoes the projection: x 0.75 at depth 2 with half width 1 gives 0.25 * 2 * 1 * 2 = 1. At
    // depth 0 every viewport point lands on the camera's position.
    const glm::vec3 local{(viewport.x - 0.5f) * 2.0f * half.x * depth, (viewport.y - 0.5f) * 2.0f * half.y * depth,
                          depth};
    const SceneNode& node = Node();
    return node.Position() + node.Rotation() * local;
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    const glm::vec2 size = ScreenSize();
    return {screen.x / size.x, screen.y / size.y, screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
    const glm::vec2 size = ScreenSize();
    return {viewport.x * size.x, viewport.y * size.y, viewport.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

glm::mat4 Camera::ViewMatrix() const {
    const SceneNode& node = Node();
    const glm::mat4 flipZ = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1));
    const glm::mat4 inverseRotation = glm::mat4_cast(glm::inverse(node.Rotation()));
    // Applied right to left: move the camera to the origin, undo its rotation, then mirror z. The
    // flip must come last because it acts on the camera's own forward axis, not the world's.
    return flipZ * inverseRotation * glm::translate(glm::mat4(1.0f), -node.Position());
}

glm::mat4 Camera::ProjectionMatrix() const {
    return glm::perspectiveRH_NO(fieldOfView * Mathf::Deg2Rad, Aspect(), nearClipPlane, farClipPlane);
}

void Camera::OnEnable() { CameraSystem::Current().AddCamera(*this); }

void Camera::OnDisable() {
    if (CameraSystem* system = CameraSystem::Find()) system->RemoveCamera(*this);
}

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.Field("fieldOfView", &Camera::fieldOfView).Range(1, 179)
        .Field("nearClipPlane", &Camera::nearClipPlane).Range(1e-4, 1e4)
        .Field("farClipPlane", &Camera::farClipPlane).Range(1e-3, 1e7)
        .Field("backgroundColor", &Camera::backgroundColor);
}

}  // namespace engine

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<engine::Camera>;
