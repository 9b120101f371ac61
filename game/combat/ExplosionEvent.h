#pragma once
// ExplosionEvent: lets scene and animation events shake the camera for an explosion
// (ShakeCam, wired by designers).

#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeBuilderFwd.h"

namespace game {

class ExplosionEvent : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<ExplosionEvent>& t);

    // A 0.25 s shake of strength 2; nothing without a CameraManager in the scene.
    void ShakeCam();
};

}  // namespace game
