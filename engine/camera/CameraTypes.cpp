/*
 * Registers the camera components with the given registry; a new component that content should be
 * able to name needs its own line here.
 */
#include "engine/camera/CameraTypes.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void RegisterCameraTypes(TypeRegistry& types) {
    types.RegisterComponent<Camera>();
    types.RegisterComponent<VirtualCamera>();
    types.RegisterComponent<CameraBrain>();
    types.RegisterComponent<CameraNoise>();
}

}  // namespace engine
