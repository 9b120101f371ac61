#pragma once
// game/track owns what stands on the track for the squad to run through: the arithmetic gates
// (Gate with its strategies and the four operators, drawn by CustomRandom) and the squad's
// GateDetector. This header lists its components that content may name.

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterTrackTypes(engine::TypeRegistry& types);

}  // namespace game
