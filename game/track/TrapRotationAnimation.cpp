#include "game/track/TrapRotationAnimation.h"

#include <glm/vec3.hpp>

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

}  // namespace game
