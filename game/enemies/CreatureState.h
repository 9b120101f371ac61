#pragma once
// The names content and logs give the six states a monster's and the boss's machines are keyed
// by (EnemyState, BossState: the same members and values, kept as two types).

#include "engine/reflect/EnumNames.h"


namespace game {

template <class E>
void ReflectCreatureStates(engine::EnumBuilder<E>& e) {
    e.Value("Appear", E::Appear)
        .Value("Idle", E::Idle)
        .Value("Wander", E::Wander)
        .Value("Chase", E::Chase)
        .Value("Attack", E::Attack)
        .Value("Death", E::Death);
}

}  // namespace game
