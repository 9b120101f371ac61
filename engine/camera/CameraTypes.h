#pragma once
// The camera types content may name: Camera, VirtualCamera, CameraBrain and CameraNoise.

namespace engine {

class TypeRegistry;

void RegisterCameraTypes(TypeRegistry& types);

}  // namespace engine
