/*
 * Fades a copy of the colour, so the stored alpha stays unchanged.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/OpacityGroup.h"

namespace engine {

Color Graphic::EffectiveColor() const {
    Color drawn = color;
    drawn.a *= OpacityGroup::AlphaAt(Owner());
    return drawn;
}

}  // namespace engine
