#include "game/ui/ArrowUIMoveAnimation.h"

#include "engine/reflect/Reflect.h"

namespace game {

void ArrowUIMoveAnimation::Reflect(engine::TypeBuilder<ArrowUIMoveAnimation>& t) {
    t.Field("duration", &ArrowUIMoveAnimation::duration).Range(0, 600);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::ArrowUIMoveAnimation>;
