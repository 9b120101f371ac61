#pragma once
// MissileEvent: lets a missile's animation shake the camera (OnShake, wired by designers).

#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeBuilderFwd.h"

namespace game {

class MissileEvent : public engine::Behaviour {
public:
    bool isShakeCam = false;  // designer note only; OnShake shakes either way

    static void Reflect(engine::TypeBuilder<MissileEvent>& t);

    // A 0.5 s shake of strength 2; nothing without a CameraManager in the scene.
    void OnShake();
};

}  // namespace game
