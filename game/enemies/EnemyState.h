#pragma once
// The keys of a monster's state machine (the same six as the boss's).
// Nothing is registered under Wander: a monster never wanders.

#include <cstdint>

#include "engine/reflect/EnumNames.h"
#include "game/enemies/CreatureState.h"

namespace game {

enum class EnemyState : int32_t {
    Appear = 0,
    Idle = 1,
    Wander = 2,
    Chase = 3,
    Attack = 4,
    Death = 5,
};

// The machine's event type: a monster reacts to no events.
enum class EnemyStateEvent : int32_t {};

inline void ReflectEnum(engine::EnumBuilder<EnemyState>& e) { ReflectCreatureStates(e); }

}  // namespace game
