#pragma once
// A soldier's animation states; the names are also the state names of its animation controller.

#include <cstdint>

#include "engine/reflect/EnumNames.h"


namespace game {

enum class SoldierState : int32_t { Idle = 0, Move = 1, Attack = 2, Death = 3, Dance = 4 };

inline void ReflectEnum(engine::EnumBuilder<SoldierState>& e) {
    e.Value("Idle", SoldierState::Idle)
        .Value("Move", SoldierState::Move)
        .Value("Attack", SoldierState::Attack)
        .Value("Death", SoldierState::Death)
        .Value("Dance", SoldierState::Dance);
}

}  // namespace game
