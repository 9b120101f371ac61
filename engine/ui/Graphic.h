#pragma once
// Graphic: what images and text labels share: a colour (its alpha multiplied by the opacity
// groups above) and whether presses hit it.

#include "engine/core/Color.h"
#include "engine/reflect/Reflect.h"

namespace engine {

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    static void Reflect(TypeBuilder<Graphic>& t) {
        t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
    }

    // The colour as drawn: its alpha times the alphas of the opacity groups above.
    Color EffectiveColor() const;
};

}  // namespace engine
