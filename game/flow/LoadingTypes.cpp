/*
 * Registers the flow's loading and camera components with the type registry it is given.
 */
#include "game/flow/LoadingTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/flow/CameraManager.h"
#include "game/flow/CrowdFraming.h"
#include "game/flow/Loader.h"
#include "game/flow/LoaderCallback.h"
#include "game/flow/ProgressBar.h"
#include "game/flow/TransitionScene.h"

namespace game {

void RegisterLoadingTypes(engine::TypeRegistry& types) {
    types.RegisterComponent<LoaderCallback>();
    types.RegisterComponent<ProgressBar>();
    types.RegisterComponent<TransitionScene>();
    // Loader::LoadScene adds this one from code, to the object it creates for the loading routine.
    types.RegisterComponent<Loader::LoadingBehaviour>();
    types.RegisterComponent<CameraManager>();
    types.RegisterComponent<CrowdFraming>();
}

}  // namespace game
