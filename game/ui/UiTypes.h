#pragma once
// The interface and sound components that content may name.

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterGameUiTypes(engine::TypeRegistry& types);

}  // namespace game
