#pragma once
// TrapRotationAnimation: spins a trap about the world vertical for as long as it is active.
// Each activation replaces the previous spin with one endless incremental tween of the world
// rotation's Euler angles (degrees) towards (0, 360 x speedRotate, 0) per loop of `duration`
// seconds, so an upright trap turns speedRotate times per loop; a tilt is worn away, so traps
// are placed upright. Deactivation stops the spin.

#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "engine/tween/TweenHandle.h"

namespace game {

class TrapRotationAnimation : public engine::Behaviour {
public:
    float speedRotate = 1;  // turns per loop
    float duration = 1;     // seconds per loop

    static void Reflect(engine::TypeBuilder<TrapRotationAnimation>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::TweenHandle _spin;
};

}  // namespace game
