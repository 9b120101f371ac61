#pragma once
// CreatureStateBase: what every state of a monster's or the boss's machine shares. Entry clears
// a waiting exit and runs the entry action; a requested exit from a state that needs exit time
// waits (RequestedExit) until the state has been active for ExitTime seconds, checked on each
// logic tick; every animation change is a cross-fade of a tenth of the clip being left.
// EnemyStateBase and BossStateBase name the owner for their controllers.
//
// The owning controller holds the machine that owns this state, so the owner outlives it.

#include <cstdint>
#include <functional>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/fsm/StateMachine.h"

namespace game {

template <class TController, class TState, class TEvent>
class CreatureStateBase : public engine::State<TState, TEvent> {
public:
    using StateAction = std::function<void(CreatureStateBase&)>;
    using StatePredicate = std::function<bool(CreatureStateBase&)>;

    static constexpr float CrossFadeDuration = 0.1f;
    static constexpr uint32_t AppearHash = engine::Animator::StringToHash("Appear");
    static constexpr uint32_t IdleHash = engine::Animator::StringToHash("Idle");
    static constexpr uint32_t MoveHash = engine::Animator::StringToHash("Move");
    static constexpr uint32_t AttackHash = engine::Animator::StringToHash("Attack");
    static constexpr uint32_t DeathHash = engine::Animator::StringToHash("Death");

    // onLogic and onExit are kept for the designers' wiring; no state runs them.
    CreatureStateBase(bool needsExitTime, TController& owner, float exitTime, StateAction onEnter = {},
                      StateAction onLogic = {}, StateAction onExit = {}, StatePredicate canExit = {})
        : engine::State<TState, TEvent>(needsExitTime),
          animationController(owner.Owner().template GetComponent<engine::Animator>()),
          ExitTime(exitTime),
          onEnter(std::move(onEnter)),
          onLogic(std::move(onLogic)),
          onExit(std::move(onExit)),
          canExit(std::move(canExit)),
          _owner(&owner) {}

    engine::Ref<engine::Animator> animationController;  // null: the state changes show nothing
    bool RequestedExit = false;
    float ExitTime;
    StateAction onEnter;
    StateAction onLogic;
    StateAction onExit;
    StatePredicate canExit;

    // The library has restarted the state's timer by now.
    void OnEnter() override {
        RequestedExit = false;
        if (onEnter) onEnter(*this);
    }
    void OnLogic() override {
        if (RequestedExit && this->ElapsedTime() >= ExitTime) this->GetMachine()->StateCanExit();
    }
    void OnExitRequest() override {
        if (this->needsExitTime && (!canExit || !canExit(*this))) {
            RequestedExit = true;
            return;
        }
        this->GetMachine()->StateCanExit();
    }

protected:
    TController& OwnerController() const { return *_owner.Get(); }
    void RequestAnimation(uint32_t stateHash) const {
        if (engine::Animator* animator = animationController.Get()) animator->CrossFade(stateHash, CrossFadeDuration);
    }

private:
    engine::Ref<TController> _owner;
};

}  // namespace game
