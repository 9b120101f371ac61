#include "game/stats/GameData.h"

#include "engine/reflect/Reflect.h"

namespace game {

void GameData::Reflect(engine::TypeBuilder<GameData>& t) {
    t.Field("StatsUpgradeData", &GameData::StatsUpgradeData);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::GameData>;
