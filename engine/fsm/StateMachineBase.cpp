/*
 * Supplies the time and the error output of a state machine: its own clock comes first, then the
 * current engine's game time, while errors go to the engine's log or, without an engine, to
 * stderr.
 */
#include "engine/fsm/StateMachineBase.h"

#include <cstdio>

#include "engine/core/Engine.h"

namespace engine {

StateMachineBase::StateMachineBase(std::string label, Clock clock)
    : _label(std::move(label)), _clock(std::move(clock)) {}

double StateMachineBase::Now() const {
    if (_clock) return _clock();
    return Engine::Current().Clock().GameTime();
}

void StateMachineBase::ReportError(std::string_view text) const {
    std::string line = "StateMachine '" + _label + "': ";
    line += text;
    if (Engine::HasCurrent())
        Engine::Current().Log().Error(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace engine
