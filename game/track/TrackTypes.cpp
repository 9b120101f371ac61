#include "game/track/TrackTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/track/Gate.h"
#include "game/track/GateDetector.h"

namespace game {

void RegisterTrackTypes(engine::TypeRegistry& types) {
    types.RegisterComponent<Gate>();
    types.RegisterComponent<GateDetector>();
}

}  // namespace game
