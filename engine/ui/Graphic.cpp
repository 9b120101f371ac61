#include "engine/ui/Graphic.h"

#include "engine/reflect/Reflect.h"
#include "engine/ui/OpacityGroup.h"

namespace engine {

Color Graphic::EffectiveColor() const {
    Color drawn = color;
    drawn.a *= OpacityGroup::AlphaAt(Owner());
    return drawn;
}

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
    t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace engine

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<engine::Graphic>;
