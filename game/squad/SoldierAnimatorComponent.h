#pragma once
// SoldierAnimatorComponent: turns the army's state requests into cross-fades of the soldier's
// animator. A request made while the soldier's object is inactive (waiting in its pool) is
// dropped, so a pooled soldier comes back in its controller's first state.

#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "game/squad/SoldierState.h"

namespace game {

class SoldierAnimatorComponent : public engine::Behaviour {
public:
    // Blend length as a fraction of the length of the state being entered.
    static constexpr float CrossFadeDuration = 0.1f;

    engine::Ref<engine::Animator> animator;
    uint32_t idleHash = engine::Animator::StringToHash("Idle");
    uint32_t moveHash = engine::Animator::StringToHash("Move");
    uint32_t attackHash = engine::Animator::StringToHash("Attack");
    uint32_t deathHash = engine::Animator::StringToHash("Death");
    uint32_t danceHash = engine::Animator::StringToHash("Dance");
    SoldierState ActiveStateName = SoldierState::Idle;

    static void Reflect(engine::TypeBuilder<SoldierAnimatorComponent>&);

    // A value outside the five states is stored but plays nothing.
    void RequestStateChange(SoldierState state);

protected:
    void Awake() override;
};

}  // namespace game
