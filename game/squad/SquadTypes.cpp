#include "game/squad/SquadTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/squad/PlayerController.h"

namespace game {

void RegisterSquadTypes(engine::TypeRegistry& types) { types.RegisterComponent<PlayerController>(); }

}  // namespace game
