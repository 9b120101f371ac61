/*
 * Forwards delayed calls and routines to the current engine's scheduler, passing this behaviour as
 * their owner so that they can be found and cancelled through it. The six scheduling overloads
 * differ only in the period, the clock and the kind of callable.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"

namespace engine {

void Behaviour::Invoke(std::string_view name, float seconds, std::function<void()> call) {
    // A period of 0 makes the call run once; the false after it selects game time, where the
    // realtime versions pass true.
    Engine::Current().GetScheduler().Invoke(*this, name, seconds, 0, false, std::move(call));
}

void Behaviour::InvokeRepeating(std::string_view name, float seconds, float period, std::function<void()> call) {
    Engine::Current().GetScheduler().Invoke(*this, name, seconds, period, false, std::move(call));
}

void Behaviour::InvokeRealtime(std::string_view name, float seconds, std::function<void()> call) {
    Engine::Current().GetScheduler().Invoke(*this, name, seconds, 0, true, std::move(call));
}

void Behaviour::Invoke(std::string_view name, float seconds, OwnerCall call) {
    Engine::Current().GetScheduler().Invoke(*this, name, seconds, 0, false, call);
}

void Behaviour::InvokeRepeating(std::string_view name, float seconds, float period, OwnerCall call) {
    Engine::Current().GetScheduler().Invoke(*this, name, seconds, period, false, call);
}

void Behaviour::InvokeRealtime(std::string_view name, float seconds, OwnerCall call) {
    Engine::Current().GetScheduler().Invoke(*this, name, seconds, 0, true, call);
}

void Behaviour::CancelInvoke(std::string_view name) { Engine::Current().GetScheduler().CancelInvoke(*this, name); }
void Behaviour::CancelInvoke() { Engine::Current().GetScheduler().CancelAllInvokes(*this); }
bool Behaviour::IsInvoking(std::string_view name) const {
    return Engine::Current().GetScheduler().IsInvoking(*this, name);
}

// A refused start returns an empty handle and the routine never runs. Only destruction and the
// owner's active state are tested, so a disabled behaviour on an active object passes.
RoutineHandle Behaviour::StartRoutine(Routine routine) {
    // Like the frame loop, a routine never runs for an inactive or destroyed behaviour.
    if (IsDestroyed() || !Owner().ActiveInHierarchy()) return {};
    return Engine::Current().GetScheduler().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) { Engine::Current().GetScheduler().Stop(*this, handle); }
void Behaviour::StopAllRoutines() { Engine::Current().GetScheduler().StopAll(*this); }

}  // namespace engine
