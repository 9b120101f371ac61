/*
 * Hands the caller's registry to the registration functions of the game's modules, one after
 * another. No component is named here, so a new type goes into its module's function.
 */
#include "game/GameTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/combat/CombatTypes.h"
#include "game/core/CoreTypes.h"
#include "game/enemies/EnemiesTypes.h"
#include "game/enemies/SpawningTypes.h"
#include "game/flow/FlowTypes.h"
#include "game/flow/LoadingTypes.h"
#include "game/monetization/MonetizationTypes.h"
#include "game/squad/SquadTypes.h"
#include "game/stats/StatsTypes.h"
#include "game/track/TrackTypes.h"
#include "game/ui/UiTypes.h"

namespace game {

// Covers the game's modules only; RegisterAllTypes is the declared entry point for engine and game
// types together.
void RegisterGameTypes(engine::TypeRegistry& types) {
    RegisterCoreTypes(types);
    RegisterCombatTypes(types);
    RegisterFlowTypes(types);
    RegisterLoadingTypes(types);
    RegisterStatsTypes(types);
    RegisterSquadTypes(types);
    RegisterTrackTypes(types);
    RegisterEnemiesTypes(types);
    RegisterSpawningTypes(types);
    RegisterMonetizationTypes(types);
    RegisterGameUiTypes(types);
}

}  // namespace game
