#pragma once
// The keys of the boss's state machine (the same six as a monster's).
// Nothing is registered under Appear or Wander: the boss neither rises nor wanders.

#include <cstdint>

#include "engine/reflect/EnumNames.h"
#include "game/enemies/CreatureState.h"

namespace game {

enum class BossState : int32_t {
    Appear = 0,
    Idle = 1,
    Wander = 2,
    Chase = 3,
    Attack = 4,
    Death = 5,
};

// The machine's event type: the boss reacts to no events.
enum class BossStateEvent : int32_t {};

inline void ReflectEnum(engine::EnumBuilder<BossState>& e) { ReflectCreatureStates(e); }

}  // namespace game
