/*
 * Computes which part of an image's layout rectangle is drawn for its fill amount, in screen
 * pixels.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/Reflect.h"
#include "engine/ui/RectLayout.h"

namespace engine {

namespace {

// NaN needs its own test, because std::clamp would hand it back unchanged.
float Clamp01(float value) { return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

}  // namespace

// Clamped on reading too, since reflection binds _fillAmount directly and can bypass
// SetFillAmount.
float Image::FillAmount() const { return Clamp01(_fillAmount); }

void Image::SetFillAmount(float amount) { _fillAmount = Clamp01(amount); }

UiRect Image::FilledRect() const { return FilledPart(RectLayout::FrameOf(Node()).rect, fillMethod, FillAmount()); }

UiRect Image::FilledPart(const UiRect& rect, ImageFillMethod method, float fill) {
    // The minimum corner stays fixed: a rectangle from x 100 to 300 filled to 0.25 horizontally
    // ends at 150. Radial falls through with the full rectangle.
    UiRect part = rect;
    fill = Clamp01(fill);
    if (method == ImageFillMethod::Horizontal)
        part.max.x = rect.min.x + rect.Size().x * fill;
    else if (method == ImageFillMethod::Vertical)
        part.max.y = rect.min.y + rect.Size().y * fill;
    return part;
}

void Image::Reflect(TypeBuilder<Image>& t) {
    t.Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("fillAmount", &Image::_fillAmount)
        .Field("fillMethod", &Image::fillMethod)
        .Field("icon", &Image::icon)
        .Field("cornerRadius", &Image::cornerRadius).Range(0, 1e5);
}

}  // namespace engine

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<engine::Image>;
