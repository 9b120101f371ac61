#pragma once
// The spawning types content may name: the spawn managers, the records they draw from and the
// boss's entrance hook.

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterSpawningTypes(engine::TypeRegistry& types);

}  // namespace game
