#pragma once
// State: one state of a StateMachine keyed by the enumeration TState. Derive from it and
// override the actions; the machine owns its states and calls them. Include
// engine/fsm/StateMachine.h where states are used.

#include "engine/fsm/StateMachineBase.h"

namespace engine {

// The event type of a machine that uses no trigger events.
enum class NoStateEvent {};

template <class TState, class TEvent>
class StateMachine;

template <class TState, class TEvent = NoStateEvent>
class State {
public:
    using Machine = StateMachine<TState, TEvent>;

    explicit State(bool needsExitTime = false) : needsExitTime(needsExitTime) {}
    virtual ~State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    // When set, a change away from this state that is not forced waits: the machine calls
    // OnExitRequest and changes only once the state calls StateMachine::StateCanExit().
    bool needsExitTime;

    // Seconds since the state was last entered, on the machine's clock; 0 until first entered.
    float ElapsedTime() const { return _clock && _entered ? float(_clock->Now() - _enteredAt) : 0.0f; }
    TState Key() const { return _key; }
    // Null until the state is added to a machine.
    Machine* GetMachine() const { return _machine; }
    bool IsActive() const { return _machine && _machine->ActiveState() == this; }

    virtual void OnEnter() {}
    virtual void OnLogic() {}
    virtual void OnExit() {}
    // A change away from this state was requested and the state needs exit time. Report with
    // GetMachine()->StateCanExit(), here or from a later OnLogic; a later request calls this
    // again with the newer target remembered.
    virtual void OnExitRequest() {}

private:
    friend class StateMachine<TState, TEvent>;

    Machine* _machine = nullptr;
    const StateMachineBase* _clock = nullptr;  // the same machine, usable before its type is complete
    TState _key{};
    double _enteredAt = 0;
    bool _entered = false;
};

}  // namespace engine
