#include "game/track/TrackTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/track/CoinCollision.h"
#include "game/track/MilestoneChest.h"
#include "game/track/DropManager.h"
#include "game/track/Gate.h"
#include "game/track/GateDetector.h"
#include "game/track/ObstacleDestruct.h"
#include "game/track/PickupObject.h"
#include "game/track/RoundVariant.h"
#include "game/track/TrapRotationAnimation.h"

namespace game {

void RegisterTrackTypes(engine::TypeRegistry& types) {
    types.RegisterComponent<Gate>();
    types.RegisterComponent<GateDetector>();
    // pickups, coins and drops
    types.RegisterComponent<PickupObject>();
    types.RegisterComponent<CoinCollision>();
    types.RegisterComponent<MilestoneChest>();
    types.RegisterComponent<DropManager>();
    // obstacles and traps
    types.RegisterComponent<ObstacleDestruct>();
    types.RegisterComponent<TrapRotationAnimation>();
    // pieces that are in the level only in some rounds
    types.RegisterComponent<RoundVariant>();
}

}  // namespace game
