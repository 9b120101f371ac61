#pragma once
// EnemyStateBase: a state of a monster's machine, owned by its EnemyController (see
// CreatureStateBase for the entry, exit-time and cross-fade rules they all share).

#include "game/enemies/CreatureStateBase.h"
#include "game/enemies/EnemyState.h"

namespace game {

class EnemyController;

class EnemyStateBase : public CreatureStateBase<EnemyController, EnemyState, EnemyStateEvent> {
public:
    using CreatureStateBase::CreatureStateBase;

    EnemyController& EnemyControl() const { return OwnerController(); }
};

}  // namespace game
