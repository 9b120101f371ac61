/*
 * Slides a rectangle between two anchored positions, with one tween handle for whichever slide is
 * current. Awake finds the rectangle, and the home position is recorded by Start or by the first
 * slide, whichever comes first. Every slide ends up in MoveTo, which drops the running tween and
 * begins another. The delay given to Initialize stays in the fields, so later direct calls to the
 * Perform methods use it too.
 */
#include "game/ui/ButtonMoveAnimation.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiTweens.h"
#include "game/ui/AnimationFieldChecks.h"

namespace game {

void ButtonMoveAnimation::Awake() {
    _rect = engine::Ref<engine::RectLayout>(Owner().GetComponent<engine::RectLayout>());
    if (!_rect)
        engine::Log::Error("ButtonMoveAnimation on \"" + Owner().Name() +
                           "\" has no RectLayout on its object: add one before it; the button stays put");
}

// Reports the first problem found. A zero duration or delay passes, because a slide runs once and
// does not loop.
std::string ButtonMoveAnimation::Validate() const {
    for (std::string error :
         {AnimationFieldChecks::Finite("endPosition", endPosition), AnimationFieldChecks::Seconds("duration", duration),
          AnimationFieldChecks::Seconds("delayTime", delayTime)})
        if (!error.empty()) return error;
    return {};
}

void ButtonMoveAnimation::Start() { RecordStart(); }

void ButtonMoveAnimation::RecordStart() {
    if (_startRecorded) return;
    // Without this flag, Start would run after an early slide and take a position already on the
    // move as home.
    _startRecorded = true;
    if (engine::RectLayout* rect = _rect.Get()) startPosition = rect->anchoredPosition;
}

// Overwrites the delay set in content. An option other than Enter or Exit still stores the delay
// but starts no slide.
void ButtonMoveAnimation::Initialize(ActionType option, bool delay, float seconds) {
    isDelay = delay;
    delayTime = seconds;
    if (option == ActionType::Exit)
        PerformExitAnimation();
    else if (option == ActionType::Enter)
        PerformEnterAnimation();
}

void ButtonMoveAnimation::PerformEnterAnimation() { MoveTo(endPosition); }

void ButtonMoveAnimation::PerformExitAnimation() { MoveTo(startPosition); }

void ButtonMoveAnimation::MoveTo(glm::vec2 end) {
    // A screen may slide the button in the frame it was made, before its Start.
    RecordStart();
    engine::RectLayout* rect = _rect.Get();
    if (!rect) return;
    // Two live tweens would both write the anchored position. The new slide takes the full
    // duration however little distance is left, and during a delay the button waits where the old
    // slide stopped.
    _move.Kill();
    _move = engine::UiTweens::AnchoredPosition(*rect, end, duration);
    _move.SetEase(ease);
    if (isDelay) _move.SetDelay(delayTime);
}

void ButtonMoveAnimation::OnDisable() {
    // Tweens run on inactive targets; a hidden button must not arrive later on its own.
    _move.Kill();
}

void ButtonMoveAnimation::Reflect(engine::TypeBuilder<ButtonMoveAnimation>& t) {
    t.Field("endPosition", &ButtonMoveAnimation::endPosition).Range(-1e5, 1e5)
        .Field("duration", &ButtonMoveAnimation::duration).Range(0, 600)
        .Field("ease", &ButtonMoveAnimation::ease)
        .Field("isDelay", &ButtonMoveAnimation::isDelay)
        .Field("delayTime", &ButtonMoveAnimation::delayTime).Range(0, 600)
        .Operation("PerformEnterAnimation", &ButtonMoveAnimation::PerformEnterAnimation)
        .Operation("PerformExitAnimation", &ButtonMoveAnimation::PerformExitAnimation);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::ButtonMoveAnimation>;
