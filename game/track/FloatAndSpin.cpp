/*
 * Runs a model's idle motion as two endless tweens on one node.
 */
#include "game/track/FloatAndSpin.h"

#include "engine/core/SceneNode.h"
#include "engine/tween/Tween.h"

namespace game {

void FloatAndSpin::Start(engine::SceneNode& model) {
    engine::Tween::LocalMoveY(model, kHeight, kFloatSeconds).SetLoops(-1, engine::LoopType::Yoyo);
    // The turn adds 360 degrees, so each restart begins at the orientation where the last ended,
    // without a jump.
    engine::Tween::LocalRotateEuler(model, {0, kTurnDegrees, 0}, kSpinSeconds, engine::RotateMode::LocalAxisAdd)
        .SetLoops(-1, engine::LoopType::Restart)
        .SetEase(engine::Ease::InOutSine);
}

void FloatAndSpin::Stop(engine::SceneNode& model) { engine::Tween::Kill(model); }

}  // namespace game
