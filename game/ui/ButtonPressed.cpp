#include "game/ui/ButtonPressed.h"

#include "engine/reflect/Reflect.h"

namespace game {

void ButtonPressed::Reflect(engine::TypeBuilder<ButtonPressed>&) {}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::ButtonPressed>;
