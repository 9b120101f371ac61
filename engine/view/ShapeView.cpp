#include "engine/view/ShapeView.h"

#include "engine/reflect/Reflect.h"

namespace engine {

void ShapePart::Reflect(TypeBuilder<ShapePart>& t) {
    t.Field("shape", &ShapePart::shape)
        .Field("offset", &ShapePart::offset).Range(-1e5, 1e5)
        .Field("size", &ShapePart::size).Range(0, 1e5)
        .Field("rotation", &ShapePart::rotation).Range(-3600, 3600)
        .Field("color", &ShapePart::color);
}

void ShapeView::Reflect(TypeBuilder<ShapeView>& t) {
    t.Field("parts", &ShapeView::parts)
        .Field("groundShadow", &ShapeView::groundShadow)
        .Field("tint", &ShapeView::tint);
}

}  // namespace engine

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<engine::ShapePart>;
template struct engine::EmittedTypes<engine::ShapeView>;
