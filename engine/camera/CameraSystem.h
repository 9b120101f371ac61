#pragma once
// CameraSystem: the camera module's engine service. It holds the screen size the app draws at,
// the live cameras, virtual cameras and brains (they add themselves while active), and each
// frame, after the update phase has moved things, updates the virtual cameras' framing and
// then the brains. Add it after the services that move objects in their own OnUpdate
// (tweens, animation), so the camera sees this frame's positions.

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace engine {

class Engine;

class Camera;
class CameraBrain;
class VirtualCamera;

class CameraSystem final : public EngineSystem {
public:
    static constexpr glm::vec2 kDefaultScreenSize{1080, 1920};

    static CameraSystem& Of(Engine& engine);
    static CameraSystem& Current();
    // Null when the engine has none (used while shutting down, where adding one is wrong).
    static CameraSystem* Find();

    glm::vec2 ScreenSize() const { return _screenSize; }
    // Set by the app from its window (and on resize). Both sides must be positive.
    void SetScreenSize(glm::vec2 pixels);

    Camera* MainCamera() const;
    // The live virtual camera with the highest priority; of equals, the one activated last.
    VirtualCamera* ActiveVirtualCamera() const;

    void OnUpdate(float dt, float unscaledDt) override;

    // Called by the components as they are activated and deactivated.
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    // Returns the activation stamp that breaks priority ties.
    uint64_t AddVirtualCamera(VirtualCamera& camera);
    void RemoveVirtualCamera(VirtualCamera& camera);
    void AddBrain(CameraBrain& brain);
    void RemoveBrain(CameraBrain& brain);

private:
    glm::vec2 _screenSize = kDefaultScreenSize;
    // In activation order.
    std::vector<Ref<Camera>> _cameras;
    std::vector<Ref<VirtualCamera>> _virtualCameras;
    std::vector<Ref<CameraBrain>> _brains;
    uint64_t _activations = 0;
};

}  // namespace engine
