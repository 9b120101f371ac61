/*
 * Forwards an event wired by designers to the gameplay camera's shake.
 */
#include "game/combat/ExplosionEvent.h"

#include "game/flow/CameraShakeCall.h"

namespace game {

void ExplosionEvent::ShakeCam() {
    ShakeGameplayCamera(0.25f, 2);
}

}  // namespace game
