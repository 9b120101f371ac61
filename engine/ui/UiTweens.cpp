/*
 * Builds each interface tween from a getter and a setter on one component, passed to Tween::To
 * with the end value and duration. The component is both the tween's target and what the two
 * lambdas capture by pointer. Each function returns the handle, on which the caller sets easing,
 * time scale or completion.
 */
#include "engine/ui/UiTweens.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectLayout.h"

namespace engine {

// The setters capture the component itself: a value tween calls them only while its target,
// that same component, is alive.

TweenHandle UiTweens::Fade(OpacityGroup& group, float alpha, float duration) {
    OpacityGroup* g = &group;
    // Works on the raw alpha field, whereas UiTree multiplies by the group's Alpha().
    return Tween::To(
        Ref<Object>(g), [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, alpha, duration);
}

TweenHandle UiTweens::Fade(Graphic& graphic, float alpha, float duration) {
    Graphic* g = &graphic;
    return Tween::To(
        Ref<Object>(g), [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, alpha, duration);
}

TweenHandle UiTweens::ColorTo(Graphic& graphic, const Color& end, float duration) {
    Graphic* g = &graphic;
    // Writes all four channels, so a Fade running on the same graphic competes with it for alpha.
    return Tween::To(
        Ref<Object>(g), [g] { return g->color; }, [g](Color c) { g->color = c; }, end, duration);
}

TweenHandle UiTweens::AnchoredPosition(RectLayout& rect, const glm::vec2& end, float duration) {
    RectLayout* r = &rect;
    return Tween::To(
        Ref<Object>(r), [r] { return r->anchoredPosition; }, [r](glm::vec2 p) { r->anchoredPosition = p; }, end,
        duration);
}

TweenHandle UiTweens::AnchoredPositionY(RectLayout& rect, float end, float duration) {
    RectLayout* r = &rect;
    // Only y is written, so x stays free for other code to move meanwhile.
    return Tween::To(
        Ref<Object>(r), [r] { return r->anchoredPosition.y; }, [r](float y) { r->anchoredPosition.y = y; }, end,
        duration);
}

TweenHandle UiTweens::Scale(RectLayout& rect, const glm::vec3& end, float duration) {
    RectLayout* r = &rect;
    return Tween::To(
        Ref<Object>(r), [r] { return r->LocalScale(); }, [r](glm::vec3 s) { r->SetLocalScale(s); }, end, duration);
}

TweenHandle UiTweens::ScaleY(RectLayout& rect, float end, float duration) {
    RectLayout* r = &rect;
    return Tween::To(
        Ref<Object>(r), [r] { return r->LocalScale().y; },
        [r](float y) {
            // The scale is read again at each step, so changes made to x and z during the tween
            // survive; a copy taken at the start would undo them.
            glm::vec3 scale = r->LocalScale();
            scale.y = y;
            r->SetLocalScale(scale);
        },
        end, duration);
}

TweenHandle UiTweens::FillAmount(Image& image, float end, float duration) {
    Image* i = &image;
    return Tween::To(
        Ref<Object>(i), [i] { return i->FillAmount(); }, [i](float f) { i->SetFillAmount(f); }, end, duration);
}

}  // namespace engine
