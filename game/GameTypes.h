#pragma once
// Every component and data-asset type the game's content may name, registered in one place.

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterGameTypes(engine::TypeRegistry& types);

}  // namespace game
