#pragma once
// The keys of a monster's state machine (the same six as the boss's).
// Nothing is registered under Wander: a monster never wanders.

#include <cstdint>

#include "engine/reflect/Reflect.h"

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

inline void ReflectEnum(engine::EnumBuilder<EnemyState>& e) {
    e.Value("Appear", EnemyState::Appear)
        .Value("Idle", EnemyState::Idle)
        .Value("Wander", EnemyState::Wander)
        .Value("Chase", EnemyState::Chase)
        .Value("Attack", EnemyState::Attack)
        .Value("Death", EnemyState::Death);
}

}  // namespace game
