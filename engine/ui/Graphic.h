#pragma once
// Graphic: what images and text labels share: a colour (its alpha multiplied by the opacity
// groups above) and whether presses hit it.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/reflect/TypeBuilderFwd.h"

namespace engine {

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    static void Reflect(TypeBuilder<Graphic>& t);

    // The colour as drawn: its alpha times the alphas of the opacity groups above.
    Color EffectiveColor() const;
};

}  // namespace engine
