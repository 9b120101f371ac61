#pragma once
// The squad's components that content may name.

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterSquadTypes(engine::TypeRegistry& types);

}  // namespace game
