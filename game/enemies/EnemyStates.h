#pragma once
// The monster's five states. Each runs the common entry first and only then asks for its
// animation, so an entry action that changes state (a death inside the attack) leaves this
// animation as the last request.

#include "game/enemies/EnemyStateBase.h"

namespace game {

// Rises out of the ground; the rise's end forces the change to Idle.
class EnemyAppearState final : public EnemyStateBase {
public:
    using EnemyStateBase::EnemyStateBase;
    void OnEnter() override;
};

class EnemyIdleState final : public EnemyStateBase {
public:
    using EnemyStateBase::EnemyStateBase;
    void OnEnter() override;
};

// Runs at the target chosen on entry, one step per logic tick.
class EnemyChaseState final : public EnemyStateBase {
public:
    using EnemyStateBase::EnemyStateBase;
    void OnEnter() override;
    void OnLogic() override;
};

class EnemyAttackState final : public EnemyStateBase {
public:
    using EnemyStateBase::EnemyStateBase;
    void OnEnter() override;
};

class EnemyDeathState final : public EnemyStateBase {
public:
    using EnemyStateBase::EnemyStateBase;
    void OnEnter() override;
};

}  // namespace game
