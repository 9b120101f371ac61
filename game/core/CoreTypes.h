#pragma once
// The core services' components that content may name.

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterCoreTypes(engine::TypeRegistry& types);

}  // namespace game
