/*
 * Loops an element through a list of anchored positions. Start finds the RectLayout, records the
 * rest position and raises _started; after that, enabling the element calls Play, and disabling it
 * kills the sequence. Play asks Steps() again on each run, so the list must be ready by then.
 */
#include "game/ui/AnchoredLoopAnimation.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTweens.h"
#include "game/ui/AnimationFieldChecks.h"

namespace game {

std::string AnchoredLoopAnimation::Validate() const {
    // Zero is refused as well, because Play repeats the sequence without end.
    return AnimationFieldChecks::Seconds("duration", duration, true);
}

void AnchoredLoopAnimation::Start() {
    _rect = engine::Ref<engine::RectLayout>(Owner().GetComponent<engine::RectLayout>());
    if (!_rect) {
        engine::Log::Error("The move animation on \"" + Owner().Name() +
                           "\" has no RectLayout on its object: add one; the hint stays still");
        return;
    }
    posDefault = _rect->anchoredPosition;
    // Must come between the read and Play: ArrowUIMoveAnimation builds its steps from posDefault
    // in this hook.
    OnDefaultRecorded();
    _started = true;
    Play();
}

void AnchoredLoopAnimation::OnEnable() {
    // The first activation waits for Start, which reads posDefault first.
    if (_started) Play();
}

void AnchoredLoopAnimation::OnDisable() {
    sequence.Kill();
    // Written after the kill, so no running step can move the element off its rest position again.
    if (engine::RectLayout* rect = _rect.Get(); rect && _started) rect->anchoredPosition = posDefault;
}

void AnchoredLoopAnimation::Play() {
    engine::RectLayout* rect = _rect.Get();
    if (!rect) return;
    sequence.Kill();
    sequence = engine::Tween::Sequence();
    for (const glm::vec2& step : Steps())
        sequence.Append(engine::UiTweens::AnchoredPosition(*rect, step, duration).SetEase(engine::Ease::OutQuad));
    sequence.SetLoops(-1, engine::LoopType::Restart);
}

}  // namespace game
