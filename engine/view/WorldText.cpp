#include "engine/view/WorldText.h"

#include <algorithm>

#include "engine/reflect/Reflect.h"

namespace engine {

float WorldText::DistanceAlpha(float distance) const {
    if (!(fadeEnd > 0) || !(distance < fadeEnd)) return fadeEnd > 0 ? 0.0f : 1.0f;
    if (distance <= fadeStart || !(fadeStart < fadeEnd)) return 1;
    const float t = (fadeEnd - distance) / (fadeEnd - fadeStart);
    return t * t * (3 - 2 * t);  // eased at both ends, like fog thickening
}

void WorldText::Reflect(TypeBuilder<WorldText>& t) {
    t.Field("text", &WorldText::text)
        .Field("size", &WorldText::size).Range(0, 1000)
        .Field("color", &WorldText::color)
        .Field("offset", &WorldText::offset).Range(-1e5, 1e5)
        .Field("onTop", &WorldText::onTop)
        .Field("outlineColor", &WorldText::outlineColor)
        .Field("outlineWidth", &WorldText::outlineWidth).Range(0, 100)
        .Field("fadeStart", &WorldText::fadeStart).Range(0, 1e5)
        .Field("fadeEnd", &WorldText::fadeEnd).Range(0, 1e5);
}

}  // namespace engine

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<engine::WorldText>;
