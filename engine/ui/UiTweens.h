#pragma once
// UiTweens: tweens of interface elements, each a value tween whose target is the component it
// changes, so per-target calls find them by that component: Tween::Complete(rect, false)
// settles a rectangle's slides and zooms, and leaves the fades of its group running. Start
// values are read when a tween starts; positions are not snapped to whole pixels. Durations
// run on scaled time unless the handle is given SetUnscaled().
//
//   UiTweens::Fade(group, 0, 0.5f).SetUnscaled().OnComplete([this] { ... });
//   UiTweens::AnchoredPosition(rect, {0, 0}, 1).SetEase(Ease::OutQuad);

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/tween/Tween.h"

namespace engine {

class Graphic;
class Image;
class OpacityGroup;
class RectLayout;

struct UiTweens {
    // The group's alpha.
    static TweenHandle Fade(OpacityGroup& group, float alpha, float duration);
    // The alpha of an image's or a label's colour.
    static TweenHandle Fade(Graphic& graphic, float alpha, float duration);
    static TweenHandle ColorTo(Graphic& graphic, const Color& end, float duration);
    static TweenHandle AnchoredPosition(RectLayout& rect, const glm::vec2& end, float duration);
    static TweenHandle AnchoredPositionY(RectLayout& rect, float end, float duration);
    // The rectangle's scale (its node's local scale), with the rectangle as the target.
    static TweenHandle Scale(RectLayout& rect, const glm::vec3& end, float duration);
    static TweenHandle ScaleY(RectLayout& rect, float end, float duration);
    static TweenHandle FillAmount(Image& image, float end, float duration);
};

}  // namespace engine
