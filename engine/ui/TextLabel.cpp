#include "engine/ui/TextLabel.h"

#include "engine/reflect/Reflect.h"

namespace engine {

void TextLabel::Reflect(TypeBuilder<TextLabel>& t) {
    t.Base<Graphic>()
        .Field("text", &TextLabel::text)
        .Field("fontSize", &TextLabel::fontSize).Range(0, 1000)
        .Field("alignment", &TextLabel::alignment)
        .Field("outlineColor", &TextLabel::outlineColor)
        .Field("outlineWidth", &TextLabel::outlineWidth).Range(0, 100);
}

}  // namespace engine

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<engine::TextLabel>;
