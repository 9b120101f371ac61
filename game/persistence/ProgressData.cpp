#include "game/persistence/ProgressData.h"

#include "engine/reflect/Reflect.h"

namespace game {

void ProgressData::Reflect(engine::TypeBuilder<ProgressData>& t) {
    t.Field("round", &ProgressData::round).Field("level", &ProgressData::level);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::ProgressData>;
