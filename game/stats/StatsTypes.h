#pragma once
// The stats' data assets and components that content may name.

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterStatsTypes(engine::TypeRegistry& types);

}  // namespace game
