#pragma once
// game/ui owns what the player sees and hears around the run: the interface and the game's
// sound (SoundManager for effects, MusicManager for the background music). This header lists
// its components that content may name.

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterGameUiTypes(engine::TypeRegistry& types);

}  // namespace game
