#pragma once
// Image: a picture (a sprite by name, or a plain block of colour when the name is empty) over
// its layout rectangle, drawn in part by its fill amount (progress and health bars). The
// windowed renderer draws the block with rounded corners when cornerRadius is set, and an
// icon (a simple named shape such as "coin" or "gear", in the image's colour) instead of the
// block when icon is set.

#include <string>

#include "engine/reflect/EnumNames.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"

namespace engine {

// Which part a partial fill keeps: from the left edge, from the bottom edge, or a clockwise
// sweep from twelve o'clock around the centre (a countdown ring).
enum class ImageFillMethod { Horizontal, Vertical, Radial };
inline void ReflectEnum(EnumBuilder<ImageFillMethod>& e) {
    e.Value("Horizontal", ImageFillMethod::Horizontal)
        .Value("Vertical", ImageFillMethod::Vertical)
        .Value("Radial", ImageFillMethod::Radial);
}

class Image : public Graphic {
public:
    std::string sprite;
    ImageFillMethod fillMethod = ImageFillMethod::Horizontal;
    std::string icon;       // empty: the plain block
    float cornerRadius = 0; // canvas units

    static void Reflect(TypeBuilder<Image>& t);

    // 0..1; values outside are clamped, NaN reads as 0.
    float FillAmount() const;
    void SetFillAmount(float amount);
    void SetSprite(std::string name) { sprite = std::move(name); }

    // The part of the layout rectangle that is drawn, in screen pixels (all of it for a radial
    // fill, which is cut by angle when drawn).
    UiRect FilledRect() const;
    static UiRect FilledPart(const UiRect& rect, ImageFillMethod method, float fill);

private:
    float _fillAmount = 1;
};

}  // namespace engine
