/*
 * Maps each requested soldier state to a precomputed name hash and hands it to the animator that
 * Awake found on the same object.
 */
#include "game/squad/SoldierAnimatorComponent.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

namespace game {

void SoldierAnimatorComponent::Awake() {
    animator = engine::Ref<engine::Animator>(Owner().GetComponent<engine::Animator>());
}

void SoldierAnimatorComponent::RequestStateChange(SoldierState state) {
    // Leaves before the state is stored, so ActiveStateName keeps its earlier value.
    if (!Owner().ActiveInHierarchy()) return;
    ActiveStateName = state;
    uint32_t hash = 0;
    switch (state) {
        case SoldierState::Idle: hash = idleHash; break;
        case SoldierState::Move: hash = moveHash; break;
        case SoldierState::Attack: hash = attackHash; break;
        case SoldierState::Death: hash = deathHash; break;
        case SoldierState::Dance: hash = danceHash; break;
        default: return;
    }
    // The previous ActiveStateName is not compared, so repeating a request for the same state
    // calls CrossFade again.
    if (engine::Animator* target = animator.Get()) target->CrossFade(hash, CrossFadeDuration, engine::BlendBasis::TargetState);
}

void SoldierAnimatorComponent::Reflect(engine::TypeBuilder<SoldierAnimatorComponent>&) {}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::SoldierAnimatorComponent>;
