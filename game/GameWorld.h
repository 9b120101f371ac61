#pragma once
// What a world running the game is made of, in one place for the app, the tests and the
// benchmarks: the types content may name (the engine modules' and the game's), and the frame
// services in the order their hooks must run (input before UI routing; tweens before the camera
// brain, so the camera frames where things ended up this frame).

namespace engine {
class Engine;
class TypeRegistry;
}  // namespace engine

namespace game {

void RegisterAllTypes(engine::TypeRegistry& types);
void InstallFrameServices(engine::Engine& world);

}  // namespace game
