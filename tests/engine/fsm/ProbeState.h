#pragma once
// The states the state-machine tests drive: keyed like the game's monsters, written the way
// the game writes its states (exit request, exit time, entry action, then an animation).

#include <functional>
#include <string>
#include <vector>

#include "engine/fsm/StateMachine.h"

namespace fsmtest {

using Entries = std::vector<std::string>;

enum class Mob { Appear = 0, Idle = 1, Wander = 2, Chase = 3, Attack = 4, Death = 5 };
enum class Signal { Hit, Heal };

inline const char* NameOf(Mob key) {
    switch (key) {
        case Mob::Appear: return "Appear";
        case Mob::Idle: return "Idle";
        case Mob::Wander: return "Wander";
        case Mob::Chase: return "Chase";
        case Mob::Attack: return "Attack";
        case Mob::Death: return "Death";
    }
    return "?";
}

// Entry clears the exit request, runs the entry action and then asks for its animation; the
// logic tick lets a requested exit through once the exit time has passed; an exit request
// waits unless the state does not need exit time or its canExit says yes.
class ProbeState : public engine::State<Mob, Signal> {
public:
    ProbeState(Entries& log, bool needsExitTime, float exitTime)
        : State(needsExitTime), exitTime(exitTime), _log(log) {}

    float exitTime;
    bool requestedExit = false;
    std::function<void()> onEnter;
    std::function<void()> onLogic;
    std::function<bool()> canExit;
    std::string animation;  // requested after the entry action, when set
    Entries* animations = nullptr;

    void OnEnter() override {
        requestedExit = false;
        Note("Enter");
        if (onEnter) onEnter();
        if (animations && !animation.empty()) animations->push_back(animation);
    }
    void OnLogic() override {
        Note("Logic");
        if (requestedExit && ElapsedTime() >= exitTime) GetMachine()->StateCanExit();
        if (onLogic) onLogic();
    }
    void OnExit() override { Note("Exit"); }
    void OnExitRequest() override {
        Note("ExitRequest");
        if (needsExitTime && !(canExit && canExit()))
            requestedExit = true;
        else
            GetMachine()->StateCanExit();
    }

private:
    void Note(const char* what) { _log.push_back(std::string(NameOf(Key())) + "." + what); }
    Entries& _log;
};

}  // namespace fsmtest
