#pragma once
// MissileEvent: lets a missile's animation shake the camera (OnShake, wired by designers).

#include "engine/core/Behaviour.h"
#include "engine/reflect/Reflect.h"

namespace game {

class MissileEvent : public engine::Behaviour {
public:
    bool isShakeCam = false;  // designer note only; OnShake shakes either way

    static void Reflect(engine::TypeBuilder<MissileEvent>& t) {
        t.Field("isShakeCam", &MissileEvent::isShakeCam).Operation("OnShake", &MissileEvent::OnShake);
    }

    // A 0.5 s shake of strength 2; nothing without a CameraManager in the scene.
    void OnShake();
};

}  // namespace game
