#pragma once
// AnimationHelper: the entry and exit animations of pages and popups. Each operation sets what
// it sets at once, starts one tween and returns; the callback, which may be empty, runs when the
// tween completes by time (never when it is completed without callbacks or killed).
//
// Slides move the rectangle's anchored position, zooms its scale; both run on scaled time with
// the rectangle as the tween's target, so Tween::Complete(rect, false) settles them. Fades move
// the group's alpha on unscaled time, so a faded page still comes and goes while the game clock
// is stopped. Slides start and end two screens away: W and H are the screen's size in pixels,
// doubled as whole numbers.

#include <utility>

#include <glm/vec2.hpp>

#include "engine/tween/Ease.h"
#include "engine/tween/InplaceFunction.h"
#include "engine/tween/TweenHandle.h"
#include "game/ui/UiAnimationTypes.h"

namespace engine {
class OpacityGroup;
class RectLayout;
}  // namespace engine

namespace game {

struct AnimationHelper {
    using Callback = engine::InplaceFunction<void()>;
    template <class F>
    static Callback Then(F&& f) {
        Callback callback;
        callback.Assign(std::forward<F>(f));
        return callback;
    }

    // Where a slide of the direction starts (in) or ends (out); a value outside the four
    // directions acts as Up.
    static glm::vec2 SlideInStart(Direction direction);
    static glm::vec2 SlideOutEnd(Direction direction);

    // From the direction's start to (0, 0), or to endValue.
    static engine::TweenHandle SlideIn(engine::RectLayout& rect, Direction direction, float duration, engine::Ease ease,
                                       Callback onEnd = {});
    static engine::TweenHandle SildieInBuffer(engine::RectLayout& rect, glm::vec2 endValue, Direction direction,
                                              float duration, engine::Ease ease, Callback onEnd = {});
    // From wherever the rectangle is to the direction's end.
    static engine::TweenHandle SlideOut(engine::RectLayout& rect, Direction direction, float duration,
                                        engine::Ease ease, Callback onEnd = {});
    // Input is switched on (in) or off (out) at once; alpha runs from its current value and is
    // set exactly to its end before the callback.
    static engine::TweenHandle FadeIn(engine::OpacityGroup& group, float duration, engine::Ease ease,
                                      Callback onEvent = {});
    static engine::TweenHandle FadeOut(engine::OpacityGroup& group, float duration, engine::Ease ease,
                                       Callback onEvent = {});
    // Scale (0, 0, 0) -> (1, 1, 0) and (1, 1, 0) -> (0, 0, 0).
    static engine::TweenHandle ZoomIn(engine::RectLayout& rect, float duration, engine::Ease ease, Callback onEnd = {});
    static engine::TweenHandle ZoomOut(engine::RectLayout& rect, float duration, engine::Ease ease,
                                       Callback onEnd = {});
};

}  // namespace game
