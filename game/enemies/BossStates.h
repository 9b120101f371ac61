#pragma once
// The boss's four states. Each runs the common entry first, then writes its debug line, then
// asks for its animation.

#include "game/enemies/BossStateBase.h"

namespace game {

class BossIdleState final : public BossStateBase {
public:
    using BossStateBase::BossStateBase;
    void OnEnter() override;
};

// Closes in along the track, one step per logic tick.
class BossChaseState final : public BossStateBase {
public:
    using BossStateBase::BossStateBase;
    void OnEnter() override;
    void OnLogic() override;
};

class BossAttackState final : public BossStateBase {
public:
    using BossStateBase::BossStateBase;
    void OnEnter() override;
};

class BossDeathState final : public BossStateBase {
public:
    using BossStateBase::BossStateBase;
    void OnEnter() override;
};

}  // namespace game
