/*
 * Forwards a shake to the current CameraManager, sparing callers its header.
 */
#include "game/flow/CameraShakeCall.h"

#include "game/flow/CameraManager.h"

namespace game {

void ShakeGameplayCamera(float duration, float strength) {
    if (CameraManager* cameras = CameraManager::Instance()) cameras->Shake(duration, strength);
}

}  // namespace game
