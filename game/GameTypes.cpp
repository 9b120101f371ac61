#include "game/GameTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/demo/DemoGate.h"
#include "game/demo/DemoSpawner.h"
#include "game/demo/DemoSpinner.h"
#include "game/demo/DemoWalker.h"

namespace game {

void RegisterGameTypes(engine::TypeRegistry& types) {
    types.RegisterComponent<DemoGate>();
    types.RegisterComponent<DemoSpawner>();
    types.RegisterComponent<DemoSpinner>();
    types.RegisterComponent<DemoWalker>();
}

}  // namespace game
