#include "game/track/TrackTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/track/Gate.h"
#include "game/track/GateDetector.h"
#include "game/track/ObstacleDestruct.h"
#include "game/track/TrapRotationAnimation.h"

namespace game {

void RegisterTrackTypes(engine::TypeRegistry& types) {
    types.RegisterComponent<Gate>();
    types.RegisterComponent<GateDetector>();
    // obstacles and traps
    types.RegisterComponent<ObstacleDestruct>();
    types.RegisterComponent<TrapRotationAnimation>();
}

}  // namespace game
