/*
 * Builds page and popup animations as single tweens and hands back their handles. Slides and zooms
 * end in Finish, which adds the ease and the callback; fades go through Fade, which also switches
 * input and fixes the final alpha. Entry slides and both zooms write their starting value to the
 * rectangle before the tween is made, so the element jumps there at once. SlideOut and the fades
 * set no starting value and carry on from the current one.
 */
#include "game/ui/AnimationHelper.h"

#include <utility>

#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiTweens.h"

namespace game {

namespace {

// Twice the screen, in pixels, as whole numbers.
glm::vec2 DoubleScreen() {
    // A screen of 1080 by 1920 gives (2160, 3840).
    const glm::ivec2 screen = engine::Input::ScreenSize();
    return {float(2 * screen.x), float(2 * screen.y)};
}

// An empty callback is not registered at all, so the tween has nothing to call when it completes.
engine::TweenHandle Finish(engine::TweenHandle handle, engine::Ease ease, AnimationHelper::Callback onEnd) {
    handle.SetEase(ease);
    if (onEnd) handle.OnComplete(std::move(onEnd));
    return handle;
}

engine::TweenHandle Fade(engine::OpacityGroup& group, float alpha, float duration, engine::Ease ease,
                         AnimationHelper::Callback onEvent) {
    // Input follows the target alpha and not the current one: a page fading out to 0 stops taking
    // presses before it has faded, and one fading in takes them while still faint.
    const bool on = alpha > 0;
    group.blocksInput = on;
    group.interactable = on;
    // The callback lives in the tween, which dies with the group: it never sees a freed group.
    engine::OpacityGroup* target = &group;
    return engine::UiTweens::Fade(group, alpha, duration)
        .SetEase(ease)
        .SetUnscaled()
        .OnComplete([target, alpha, then = std::move(onEvent)] {
            target->alpha = alpha;
            if (then) then();
        });
}

engine::TweenHandle Zoom(engine::RectLayout& rect, glm::vec3 from, glm::vec3 to, float duration, engine::Ease ease,
                         AnimationHelper::Callback onEnd) {
    // Set before the tween is made, so that it runs from this scale whatever scale the rectangle
    // had.
    rect.SetLocalScale(from);
    return Finish(engine::UiTweens::Scale(rect, to, duration), ease, std::move(onEnd));
}

}  // namespace

// The direction is the way the element travels, not the side it comes from. With a screen 1080
// wide, Left starts at x = 2160 and moves left towards 0; Down starts above, at positive y.
glm::vec2 AnimationHelper::SlideInStart(Direction direction) {
    const glm::vec2 twice = DoubleScreen();
    switch (direction) {
        case Direction::Down: return {0, twice.y};
        case Direction::Left: return {twice.x, 0};
        case Direction::Right: return {-twice.x, 0};
        case Direction::Up:
        default: return {0, -twice.y};
    }
}

// The mirror of the start, so an element leaves in the direction it was travelling: Left comes in
// from x = 2160 and goes out to x = -2160.
glm::vec2 AnimationHelper::SlideOutEnd(Direction direction) { return -SlideInStart(direction); }

engine::TweenHandle AnimationHelper::SlideIn(engine::RectLayout& rect, Direction direction, float duration,
                                             engine::Ease ease, Callback onEnd) {
    return SildieInBuffer(rect, glm::vec2(0), direction, duration, ease, std::move(onEnd));
}

engine::TweenHandle AnimationHelper::SildieInBuffer(engine::RectLayout& rect, glm::vec2 endValue, Direction direction,
                                                    float duration, engine::Ease ease, Callback onEnd) {
    // The jump to the start has to precede the tween; otherwise the slide would set out from
    // wherever the rectangle was.
    rect.anchoredPosition = SlideInStart(direction);
    return Finish(engine::UiTweens::AnchoredPosition(rect, endValue, duration), ease, std::move(onEnd));
}

engine::TweenHandle AnimationHelper::SlideOut(engine::RectLayout& rect, Direction direction, float duration,
                                              engine::Ease ease, Callback onEnd) {
    return Finish(engine::UiTweens::AnchoredPosition(rect, SlideOutEnd(direction), duration), ease, std::move(onEnd));
}

engine::TweenHandle AnimationHelper::FadeIn(engine::OpacityGroup& group, float duration, engine::Ease ease,
                                            Callback onEvent) {
    return Fade(group, 1, duration, ease, std::move(onEvent));
}

engine::TweenHandle AnimationHelper::FadeOut(engine::OpacityGroup& group, float duration, engine::Ease ease,
                                             Callback onEvent) {
    return Fade(group, 0, duration, ease, std::move(onEvent));
}

engine::TweenHandle AnimationHelper::ZoomIn(engine::RectLayout& rect, float duration, engine::Ease ease,
                                            Callback onEnd) {
    return Zoom(rect, {0, 0, 0}, {1, 1, 0}, duration, ease, std::move(onEnd));
}

engine::TweenHandle AnimationHelper::ZoomOut(engine::RectLayout& rect, float duration, engine::Ease ease,
                                             Callback onEnd) {
    // An element at another scale jumps to (1, 1, 0) first and shrinks from there.
    return Zoom(rect, {1, 1, 0}, {0, 0, 0}, duration, ease, std::move(onEnd));
}

}  // namespace game
