#include "game/combat/ExplosionEvent.h"

#include "game/flow/CameraManager.h"

namespace game {

void ExplosionEvent::ShakeCam() {
    if (CameraManager* cameras = CameraManager::Instance()) cameras->Shake(0.25f, 2);
}

}  // namespace game
