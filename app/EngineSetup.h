#pragma once
// The composition root of a run: which engine types content may name, and the frame services
// in the order their hooks must run (input before UI routing; tweens before the camera brain,
// so the camera frames where things ended up this frame).

namespace engine {
class Engine;
class TypeRegistry;
}  // namespace engine

namespace app {

void RegisterEngineTypes(engine::TypeRegistry& types);
void InstallFrameServices(engine::Engine& world);

}  // namespace app
