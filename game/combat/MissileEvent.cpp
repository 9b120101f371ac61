#include "game/combat/MissileEvent.h"

#include "engine/reflect/Reflect.h"
#include "game/flow/CameraShakeCall.h"

namespace game {

void MissileEvent::OnShake() {
    ShakeGameplayCamera(0.5f, 2);
}

void MissileEvent::Reflect(engine::TypeBuilder<MissileEvent>& t) {
    t.Field("isShakeCam", &MissileEvent::isShakeCam).Operation("OnShake", &MissileEvent::OnShake);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::MissileEvent>;
