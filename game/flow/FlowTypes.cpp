/*
 * Registers the flow components, GameData from the stats folder and the Round asset in the given
 * registry. A new flow type that content should be able to name has to be added here too.
 */
#include "game/flow/FlowTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/flow/FinalMissionDirector.h"
#include "game/flow/GameHandler.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelDirector.h"
#include "game/flow/LevelRewardManager.h"
#include "game/flow/Round.h"
#include "game/stats/GameData.h"

namespace game {

void RegisterFlowTypes(engine::TypeRegistry& types) {
    types.RegisterComponent<GameManager>();
    types.RegisterComponent<GameHandler>();
    types.RegisterComponent<GameData>();
    types.RegisterComponent<LevelDirector>();
    types.RegisterComponent<LevelRewardManager>();
    types.RegisterComponent<FinalMissionDirector>();
    types.RegisterAsset<Round>();
}

}  // namespace game
