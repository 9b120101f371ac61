#pragma once
// The enemies' components that content may name.

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterEnemiesTypes(engine::TypeRegistry& types);

}  // namespace game
