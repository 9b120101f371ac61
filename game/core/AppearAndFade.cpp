/*
 * Drives a mark's scale and tint opacity from the seconds since it was last enabled. Awake keeps
 * the authored scale and alpha, OnEnable restarts the clock, and Update advances it; both of the
 * latter go through Apply, which multiplies the kept values by ScaleAt and OpacityAt.
 */
#include "game/core/AppearAndFade.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"

namespace game {
namespace {
// A zero span counts as already complete, so a phase of 0 seconds is skipped without dividing by
// zero.
float Share(float seconds, float span) { return span > 0 ? std::clamp(seconds / span, 0.0f, 1.0f) : 1.0f; }
float SmoothStep(float t) { return t * t * (3 - 2 * t); }
}  // namespace

float AppearAndFade::FadeShare(float seconds) const {
    const float fadeStart = growSeconds + holdSeconds;
    if (seconds < fadeStart) return 0;
    return Share(seconds - fadeStart, fadeSeconds);
}

float AppearAndFade::ScaleAt(float seconds) const {
    const float grown = SmoothStep(Share(seconds, growSeconds));
    // With the default times, 1.4 s is halfway through the fade (0.25 / 0.5), which gives half
    // scale.
    return shrink ? grown * (1 - SmoothStep(FadeShare(seconds))) : grown;
}

float AppearAndFade::OpacityAt(float seconds) const { return fade ? 1 - FadeShare(seconds) : 1.0f; }

void AppearAndFade::Awake() {
    // Read once, before the first Apply overwrites it; a later read could pick up a shrunken
    // scale.
    _scale = Node().LocalScale();
    _view = GetComponent<engine::ShapeView>();
    if (const engine::ShapeView* view = _view.Get()) _alpha = view->tint.a;
}

void AppearAndFade::OnEnable() {
    _elapsed = 0;
    Apply();
}

void AppearAndFade::Update() {
    _elapsed += engine::Time::DeltaTime();
    Apply();
    if (deactivateAtEnd && _elapsed >= growSeconds + holdSeconds + fadeSeconds) Owner().SetActive(false);
}

void AppearAndFade::Apply() {
    Node().SetLocalScale(_scale * ScaleAt(_elapsed));
    // The alpha is written even when fade is off, so a change made to it elsewhere lasts only
    // until the next Apply.
    if (engine::ShapeView* view = _view.Get()) view->tint.a = _alpha * OpacityAt(_elapsed);
}

void AppearAndFade::Reflect(engine::TypeBuilder<AppearAndFade>& t) {
    t.Field("growSeconds", &AppearAndFade::growSeconds).Range(0, kLongestSeconds)
        .Field("holdSeconds", &AppearAndFade::holdSeconds).Range(0, kLongestSeconds)
        .Field("fadeSeconds", &AppearAndFade::fadeSeconds).Range(0, kLongestSeconds)
        .Field("shrink", &AppearAndFade::shrink)
        .Field("fade", &AppearAndFade::fade)
        .Field("deactivateAtEnd", &AppearAndFade::deactivateAtEnd);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::AppearAndFade>;
