#pragma once
// Camera: the component that projects the world: perspective projection, world/viewport/screen
// conversions, and the view and projection matrices the renderer draws with.
//
// Coordinates. The engine's axes are +x right, +y up, +z forward (engine/core/Rotation.h).
// Viewport coordinates run from (0, 0) at the bottom-left of the screen to (1, 1) at the
// top-right; screen coordinates are pixels from the bottom-left. In both, z is the distance in
// front of the camera along its forward axis (negative behind it).

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/reflect/TypeBuilderFwd.h"

namespace engine {

class Camera : public Component {
public:
    float fieldOfView = 60;     // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.2f, 0.3f, 0.45f, 1};

    // The first active camera tagged "MainCamera", else the first active camera (in the order
    // they were activated); null when there is none.
    static Camera* Main();

    // The screen it draws to, in pixels (CameraSystem::ScreenSize), and its width / height.
    glm::vec2 ScreenSize() const;
    float Aspect() const;

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;

    // For an OpenGL renderer. OpenGL's eye space is right-handed and looks down -z, so the
    // view matrix flips z: the camera's forward (+z in the engine) becomes -z. The projection
    // is the usual right-handed one with depth mapped to -1..1 from near to far.
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;

    static void Reflect(TypeBuilder<Camera>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Half the height and half the width of the view at distance 1.
    glm::vec2 HalfExtent() const;
};

}  // namespace engine
