#pragma once
// The game flow's components and data assets that content may name.

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterFlowTypes(engine::TypeRegistry& types);

}  // namespace game
