/*
 * Adds the core components to the given type registry. A new core component needs its own line in
 * RegisterCoreTypes, next to the include of its header, before content can name it.
 */
#include "game/core/CoreTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/core/AppearAndFade.h"
#include "game/core/DestroySelfRequester.h"
#include "game/core/EventDispatcher.h"
#include "game/core/PoolInstaller.h"
#include "game/core/Poolable.h"
#include "game/core/SelfDestruct.h"

namespace game {

void RegisterCoreTypes(engine::TypeRegistry& types) {
    types.RegisterComponent<EventDispatcher>();
    types.RegisterComponent<Poolable>();
    types.RegisterComponent<PoolInstaller>();
    types.RegisterComponent<SelfDestruct>();
    types.RegisterComponent<AppearAndFade>();
    types.RegisterComponent<DestroySelfRequester>();
}

}  // namespace game
