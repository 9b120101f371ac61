#pragma once
// The scene-loading and camera components of the game flow that content may name: the loading
// scene's starter and progress bar, the loading routine's host, the additive game-scene loader
// and the camera manager.

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterLoadingTypes(engine::TypeRegistry& types);

}  // namespace game
