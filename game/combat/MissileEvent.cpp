#include "game/combat/MissileEvent.h"

#include "game/flow/CameraManager.h"

namespace game {

void MissileEvent::OnShake() {
    if (CameraManager* cameras = CameraManager::Instance()) cameras->Shake(0.5f, 2);
}

}  // namespace game
