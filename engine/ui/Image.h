#pragma once
// Image: a picture (a sprite by name, or a plain block of colour when the name is empty) over
// its layout rectangle, drawn in part by its fill amount (progress and health bars).

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"

namespace engine {

// Which part a partial fill keeps: from the left edge, or from the bottom edge.
enum class ImageFillMethod { Horizontal, Vertical };
inline void ReflectEnum(EnumBuilder<ImageFillMethod>& e) {
    e.Value("Horizontal", ImageFillMethod::Horizontal).Value("Vertical", ImageFillMethod::Vertical);
}

class Image : public Graphic {
public:
    std::string sprite;
    ImageFillMethod fillMethod = ImageFillMethod::Horizontal;

    static void Reflect(TypeBuilder<Image>& t) {
        t.Base<Graphic>()
            .Field("sprite", &Image::sprite)
            .Field("fillAmount", &Image::_fillAmount)
            .Field("fillMethod", &Image::fillMethod);
    }

    // 0..1; values outside are clamped, NaN reads as 0.
    float FillAmount() const;
    void SetFillAmount(float amount);
    void SetSprite(std::string name) { sprite = std::move(name); }

    // The part of the layout rectangle that is drawn, in screen pixels.
    UiRect FilledRect() const;

private:
    float _fillAmount = 1;
};

}  // namespace engine
