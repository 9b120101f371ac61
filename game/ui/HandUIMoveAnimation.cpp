#include "game/ui/HandUIMoveAnimation.h"

#include "engine/reflect/Reflect.h"

namespace game {

void HandUIMoveAnimation::Reflect(engine::TypeBuilder<HandUIMoveAnimation>& t) {
    t.Field("duration", &HandUIMoveAnimation::duration).Range(0, 600);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::HandUIMoveAnimation>;
