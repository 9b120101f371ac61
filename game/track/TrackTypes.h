#pragma once
// The track's components that content may name.

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterTrackTypes(engine::TypeRegistry& types);

}  // namespace game
