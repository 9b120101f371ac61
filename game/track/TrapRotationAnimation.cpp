#include "game/track/TrapRotationAnimation.h"

#include <glm/vec3.hpp>

#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"

namespace game {

void TrapRotationAnimation::OnEnable() {
    _spin.Kill();
    // FastBeyond360 runs the angles as numbers, so 0 -> 360 is a whole turn, not none.
    _spin = engine::Tween::RotateEuler(Node(), glm::vec3(0, 360 * speedRotate, 0), duration,
                                       engine::RotateMode::FastBeyond360)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Incremental);
}

void TrapRotationAnimation::OnDisable() { _spin.Kill(); }

void TrapRotationAnimation::Reflect(engine::TypeBuilder<TrapRotationAnimation>& t) {
    t.Field("speedRotate", &TrapRotationAnimation::speedRotate).Range(-1e6, 1e6)
        .Field("duration", &TrapRotationAnimation::duration).Range(0, 3600);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::TrapRotationAnimation>;
