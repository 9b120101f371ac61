/*
 * Passes a missile animation's event on to the gameplay camera's shake.
 */
#include "game/combat/MissileEvent.h"

#include "game/flow/CameraShakeCall.h"

namespace game {

void MissileEvent::OnShake() {
    ShakeGameplayCamera(0.5f, 2);
}

}  // namespace game
