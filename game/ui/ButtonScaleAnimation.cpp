/*
 * Pulses a rectangle's scale with a two-step sequence held in one handle. Awake finds the
 * rectangle, and ApplyAnimation builds the sequence from the fields as they are at that moment, so
 * a changed field takes effect at the next call. Starting again, Cancel and deactivation all kill
 * through the same handle. Activating the button does not start a pulse; something has to call
 * ApplyAnimation.
 */
#include "game/ui/ButtonScaleAnimation.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTweens.h"
#include "game/ui/AnimationFieldChecks.h"

namespace game {

void ButtonScaleAnimation::Awake() {
    _rect = engine::Ref<engine::RectLayout>(Owner().GetComponent<engine::RectLayout>());
    if (!_rect)
        engine::Log::Error("ButtonScaleAnimation on \"" + Owner().Name() +
                           "\" has no RectLayout on its object: add one before it; the button does not pulse");
}

// A duration of 0 passes for a single pulse but is refused when loops is set, even though the
// field's range allows it.
std::string ButtonScaleAnimation::Validate() const {
    if (std::string error = AnimationFieldChecks::Finite("endValue", endValue); !error.empty()) return error;
    // The tween system refuses a sequence that repeats forever with no length.
    return AnimationFieldChecks::Seconds("duration", duration, loops);
}

void ButtonScaleAnimation::ApplyAnimation() {
    engine::RectLayout* rect = _rect.Get();
    if (!rect) return;
    // Two pulses on one button would fight over its scale.
    sequence.Kill();
    // One round lasts twice the duration, so 0.5 gives one second. endValue goes to all three
    // axes: 1.1 becomes (1.1, 1.1, 1.1).
    sequence = engine::Tween::Sequence();
    sequence.Append(engine::UiTweens::Scale(*rect, glm::vec3(endValue), duration).SetEase(engine::Ease::OutQuad))
        .Append(engine::UiTweens::Scale(*rect, _defaultValue, duration).SetEase(engine::Ease::OutQuad));
    sequence.SetLoops(loops ? -1 : 1, engine::LoopType::Restart);
}

// The scale may be left between the two values; a later pulse that runs to its end brings it back
// to _defaultValue.
void ButtonScaleAnimation::Cancel() { sequence.Kill(); }

void ButtonScaleAnimation::OnDisable() { Cancel(); }

void ButtonScaleAnimation::Reflect(engine::TypeBuilder<ButtonScaleAnimation>& t) {
    t.Field("endValue", &ButtonScaleAnimation::endValue).Range(0, 1000)
        .Field("duration", &ButtonScaleAnimation::duration).Range(0, 600)
        .Field("loops", &ButtonScaleAnimation::loops)
        .Field("_defaultValue", &ButtonScaleAnimation::_defaultValue)
        .Operation("ApplyAnimation", &ButtonScaleAnimation::ApplyAnimation)
        .Operation("Cancel", &ButtonScaleAnimation::Cancel);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::ButtonScaleAnimation>;
