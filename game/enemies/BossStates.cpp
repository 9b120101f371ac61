/*
 * The base OnEnter comes first in each state because it clears an exit left waiting by an earlier
 * visit.
 */
#include "game/enemies/BossStates.h"

#include "engine/core/Log.h"
#include "game/enemies/BossController.h"

namespace game {

void BossIdleState::OnEnter() {
    BossStateBase::OnEnter();
    engine::Log::Info("Idle");
    RequestAnimation(IdleHash);
}

void BossChaseState::OnEnter() {
    BossStateBase::OnEnter();
    engine::Log::Info("Chase");
    RequestAnimation(MoveHash);
}

void BossChaseState::OnLogic() {
    BossStateBase::OnLogic();
    BossControl().MoveTowardsTarget();
}

void BossAttackState::OnEnter() {
    // The base entry runs the action given by the controller, so the strike is dealt before the
    // animation is requested.
    BossStateBase::OnEnter();
    engine::Log::Info("Attacking!");
    RequestAnimation(AttackHash);
}

void BossDeathState::OnEnter() {
    BossStateBase::OnEnter();
    engine::Log::Info("Death");
    RequestAnimation(DeathHash);
}

}  // namespace game
