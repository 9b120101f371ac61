#pragma once
// StateMachine<E>: a state machine over the enumeration E; a plain object that a behaviour
// holds and ticks (from its Update or FixedUpdate).
//
//   StateMachine<EnemyState> machine("Monster");
//   machine.AddState(EnemyState::Idle, std::make_unique<IdleState>(...));   // start state
//   machine.AddState(EnemyState::Chase, std::make_unique<ChaseState>(...));
//   machine.AddTransition(EnemyState::Idle, EnemyState::Chase, [this] { return InRange(); });
//   machine.Init();      // enters Idle
//   machine.OnLogic();   // once per tick: transitions first, then the active state's logic

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/fsm/State.h"
#include "engine/fsm/StateMachineBase.h"

namespace engine {

template <class TState, class TEvent = NoStateEvent>
class StateMachine final : public StateMachineBase {
    static_assert(std::is_enum_v<TState>, "StateMachine: states are keyed by an enumeration");

public:
    using StateType = State<TState, TEvent>;
    // Empty means "always".
    using Condition = std::function<bool()>;

    explicit StateMachine(std::string label = "StateMachine", Clock clock = {})
        : StateMachineBase(std::move(label), std::move(clock)) {}

    // The first state added is the start state. A second state under the same key is refused
    // (an error in the log) and null is returned.
    StateType* AddState(TState key, std::unique_ptr<StateType> state) {
        if (!state) {
            ReportError("AddState(" + KeyText(key) + ") was given no state");
            return nullptr;
        }
        if (Find(key)) {
            ReportError("a state is already registered under key " + KeyText(key) + "; the second one is ignored");
            return nullptr;
        }
        state->_machine = this;
        state->_clock = this;
        state->_key = key;
        _states.push_back(std::move(state));
        return _states.back().get();
    }

    // Tested on every OnLogic while `from` is active, after the transitions registered before it.
    void AddTransition(TState from, TState to, Condition condition = {}) {
        _transitions.push_back({from, to, std::move(condition)});
    }
    // from -> to while the condition holds, and right after it to -> from while it does not.
    void AddTwoWayTransition(TState from, TState to, Condition condition) {
        // Without a condition the forward one always holds, so the reverse never does.
        Condition reverse =
            condition ? Condition([condition] { return !condition(); }) : Condition([] { return false; });
        _transitions.push_back({from, to, std::move(condition)});
        _transitions.push_back({to, from, std::move(reverse)});
    }
    // Tested only when Trigger(event) is called, in registration order among that event's.
    void AddTriggerTransition(TEvent event, TState from, TState to, Condition condition = {}) {
        _triggerTransitions.push_back({event, {from, to, std::move(condition)}});
    }

    // Enters the start state. Called again, it leaves the active state and enters the start
    // state afresh.
    void Init() {
        if (_states.empty()) {
            ReportError("Init() with no states: add the states first");
            return;
        }
        ChangeTo(*_states.front());
    }

    // One tick: the first transition leaving the active state whose condition holds requests
    // its change; then the state active afterwards runs its logic.
    void OnLogic() {
        if (!CheckStarted("OnLogic")) return;
        for (size_t i = 0; i < _transitions.size(); ++i) {
            if (_transitions[i].from != _active->_key) continue;
            if (_transitions[i].condition && !_transitions[i].condition()) continue;
            RequestStateChange(_transitions[i].to);
            break;
        }
        if (_active) _active->OnLogic();
    }

    // Fires the first trigger transition of `event` leaving the active state whose condition
    // holds. Trigger events do not run any state's logic.
    void Trigger(TEvent event) {
        if (!CheckStarted("Trigger")) return;
        for (size_t i = 0; i < _triggerTransitions.size(); ++i) {
            const auto& [trigger, transition] = _triggerTransitions[i];
            if (trigger != event || transition.from != _active->_key) continue;
            if (transition.condition && !transition.condition()) continue;
            RequestStateChange(transition.to);
            return;
        }
    }

    // Changes to `to` now, unless the active state needs exit time and the change is not forced:
    // then `to` is remembered (replacing any earlier remembered target) and the active state is
    // asked to exit. A forced change may be made from inside an entry action: it completes
    // before that action returns and the machine ends in the state it entered. A change to the
    // active state itself leaves and re-enters it.
    void RequestStateChange(TState to, bool forceInstantly = false) {
        if (!CheckStarted("RequestStateChange")) return;
        if (_inExitAction) {
            ReportError("a change to " + KeyText(to) + " was requested from the exit action of " +
                        KeyText(_active->_key) + "; it is ignored (request it from the next state's entry instead)");
            return;
        }
        StateType* target = Find(to);
        if (!target) {
            ReportError("no state is registered under key " + KeyText(to) + "; the change from " +
                        KeyText(_active->_key) + " is ignored");
            return;
        }
        if (forceInstantly || !_active->needsExitTime) {
            ChangeTo(*target);
            return;
        }
        _pending = target;
        _active->OnExitRequest();
    }

    // The active state reports that it may leave: a remembered change happens now. Without one
    // nothing happens.
    void StateCanExit() {
        if (!_pending || _inExitAction) return;
        ChangeTo(*_pending);
    }

    bool HasStarted() const { return _active != nullptr; }
    std::optional<TState> ActiveStateName() const {
        return _active ? std::optional<TState>(_active->_key) : std::nullopt;
    }
    StateType* ActiveState() const { return _active; }
    // The change waiting for the active state's exit time, if any.
    std::optional<TState> PendingStateName() const {
        return _pending ? std::optional<TState>(_pending->_key) : std::nullopt;
    }
    StateType* GetState(TState key) const { return Find(key); }
    size_t StateCount() const { return _states.size(); }

private:
    struct Transition {
        TState from;
        TState to;
        Condition condition;
    };

    static std::string KeyText(TState key) {
        return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<TState>>(key)));
    }

    StateType* Find(TState key) const {
        for (const auto& state : _states)
            if (state->_key == key) return state.get();
        return nullptr;
    }

    bool CheckStarted(const char* call) {
        if (_active) return true;
        if (!_reportedNotStarted) {
            _reportedNotStarted = true;
            ReportError(std::string(call) + " before Init(): call Init() once the states are added");
        }
        return false;
    }

    void ChangeTo(StateType& target) {
        _pending = nullptr;
        if (_active) {
            _inExitAction = true;
            _active->OnExit();
            _inExitAction = false;
        }
        // Active before the entry action runs, so a change nested in it leaves from here and
        // nothing after this line can overwrite its result.
        _active = &target;
        target._enteredAt = Now();
        target._entered = true;
        target.OnEnter();
    }

    std::vector<std::unique_ptr<StateType>> _states;
    std::vector<Transition> _transitions;
    std::vector<std::pair<TEvent, Transition>> _triggerTransitions;
    StateType* _active = nullptr;
    StateType* _pending = nullptr;
    bool _inExitAction = false;
    bool _reportedNotStarted = false;
};

}  // namespace engine
