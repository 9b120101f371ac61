#include "game/stats/StatType.h"

#include "engine/reflect/Reflect.h"

namespace game {

void Stat::Reflect(engine::TypeBuilder<Stat>& t) {
    t.Field("statType", &Stat::statType).Field("baseValue", &Stat::baseValue).Range(-1e9, 1e9);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::Stat>;
