#pragma once
// BattleEvent: the battle hub's callback list. The monster battle raises
// EnemyBattleCompletedEvent when its time is up; the rocket spawn manager listens to start its
// rocket run.

#include "engine/core/CallbackList.h"

namespace game {

class BattleEvent {
public:
    engine::CallbackList<> EnemyBattleCompletedEvent;

    // Every subscriber, in subscription order; nothing when there is none.
    void EnemyBattleCompleted() { EnemyBattleCompletedEvent.Invoke(); }
};

}  // namespace game
