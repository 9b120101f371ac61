#pragma once
// CameraManager: switches between the main-menu view and the in-game view (each a virtual
// camera whose scene object is switched on or off; the camera brain blends between them) and
// shakes the in-game view through its noise's frequency gain.

#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "game/core/Singleton.h"

namespace game {

class CameraManager : public Singleton<CameraManager> {
public:
    engine::Ref<engine::VirtualCamera> inGameCamera;
    engine::Ref<engine::VirtualCamera> mainMenuCamera;
    engine::Ref<engine::CameraNoise> cameraNoise;  // the in-game camera's, found in Start

    static void Reflect(engine::TypeBuilder<CameraManager>& t);

    void ActivateInGameCamera();
    void ActivateMainMenuCamera();
    // Sets the gain to `strength` now and back to 0 `duration` seconds of real time later.
    // Shakes do not stack: the earliest reset that comes due stills the camera.
    void Shake(float duration, float strength);

protected:
    void Start() override;
};

}  // namespace game
