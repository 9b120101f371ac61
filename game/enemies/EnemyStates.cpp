/*
 * Gives each monster state its animation and lets Chase move the monster, while the controller's
 * own actions run inside the base entry.
 */
#include "game/enemies/EnemyStates.h"

#include "game/enemies/EnemyController.h"

namespace game {

void EnemyAppearState::OnEnter() {
    EnemyStateBase::OnEnter();
    RequestAnimation(IdleHash);
}

void EnemyIdleState::OnEnter() {
    EnemyStateBase::OnEnter();
    RequestAnimation(IdleHash);
}

void EnemyChaseState::OnEnter() {
    EnemyStateBase::OnEnter();
    RequestAnimation(MoveHash);
}

void EnemyChaseState::OnLogic() {
    EnemyStateBase::OnLogic();
    // The target is not chosen again here, so a soldier who comes nearer mid-chase is ignored.
    EnemyControl().MoveTowardsTarget();
}

void EnemyAttackState::OnEnter() {
    EnemyStateBase::OnEnter();
    RequestAnimation(AttackHash);
}

void EnemyDeathState::OnEnter() {
    EnemyStateBase::OnEnter();
    RequestAnimation(DeathHash);
}

}  // namespace game
