#pragma once
// BossStateBase: a state of the boss's machine, owned by its BossController (see
// CreatureStateBase for the entry, exit-time and cross-fade rules it shares with the monsters').

#include "game/enemies/BossState.h"
#include "game/enemies/CreatureStateBase.h"

namespace game {

class BossController;

class BossStateBase : public CreatureStateBase<BossController, BossState, BossStateEvent> {
public:
    using CreatureStateBase::CreatureStateBase;

    BossController& BossControl() const { return OwnerController(); }
};

}  // namespace game
