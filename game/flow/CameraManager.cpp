#include "game/flow/CameraManager.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

namespace game {

void CameraManager::Start() {
    if (engine::VirtualCamera* camera = inGameCamera.Get()) cameraNoise = camera->GetComponent<engine::CameraNoise>();
}

void CameraManager::ActivateInGameCamera() {
    if (engine::VirtualCamera* camera = mainMenuCamera.Get()) camera->Owner().SetActive(false);
    if (engine::VirtualCamera* camera = inGameCamera.Get()) camera->Owner().SetActive(true);
}

void CameraManager::ActivateMainMenuCamera() {
    if (engine::VirtualCamera* camera = inGameCamera.Get()) camera->Owner().SetActive(false);
    if (engine::VirtualCamera* camera = mainMenuCamera.Get()) camera->Owner().SetActive(true);
}

void CameraManager::Shake(float duration, float strength) {
    engine::CameraNoise* noise = cameraNoise.Get();
    // Before Start has run, or when the in-game camera has no noise component, a shake does
    // nothing.
    if (!noise) return;
    noise->frequencyGain = strength;
    // Real time: a shake during slow motion or a pause ends when it would at full speed.
    InvokeRealtime("ResetShake", duration, [this] {
        // The noise is fetched again because it may be gone when the delay ends.
        if (engine::CameraNoise* current = cameraNoise.Get()) current->frequencyGain = 0;
    });
}

void CameraManager::Reflect(engine::TypeBuilder<CameraManager>& t) {
    t.Field("inGameCamera", &CameraManager::inGameCamera)
        .Field("mainMenuCamera", &CameraManager::mainMenuCamera)
        .Operation("ActivateInGameCamera", &CameraManager::ActivateInGameCamera)
        .Operation("ActivateMainMenuCamera", &CameraManager::ActivateMainMenuCamera);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::CameraManager>;
