#pragma once
// GameData: the scene singleton that carries the upgrade table for the stats and the upgrade
// screen.

#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "game/core/Singleton.h"
#include "game/stats/StatsUpgradeData.h"

namespace game {

class GameData : public Singleton<GameData> {
public:
    engine::Ref<game::StatsUpgradeData> StatsUpgradeData;

    static void Reflect(engine::TypeBuilder<GameData>& t);
};

}  // namespace game
