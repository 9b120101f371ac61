#pragma once
// The combat components content may name.

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterCombatTypes(engine::TypeRegistry& types);

}  // namespace game
