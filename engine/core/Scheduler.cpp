#include "engine/core/Scheduler.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameClock.h"
#include "engine/core/internal/CoreAccess.h"

namespace engine {

void Routine::promise_type::unhandled_exception() noexcept {
    std::fprintf(stderr, "routine threw an exception: game code must not throw\n");
    std::terminate();
}

void SuspendRoutine(Routine::Handle handle, RoutineWait wait) { handle.promise().wait = wait; }

namespace {
const FrameClock& CurrentClock() { return Engine::Current().Clock(); }

// A frame wait started inside the physics phase resumes in the same frame's update phase.
uint64_t FrameTick() {
    const FrameClock& clock = CurrentClock();
    return clock.InFixedStep() ? clock.FrameCount() - 1 : clock.FrameCount();
}

// The owner's cancel generation of `name`: null for a name it never scheduled.
template <class State>  // the schedule state of a Behaviour or a const Behaviour
auto FindGeneration(State& state, std::string_view name) -> decltype(&state.firstInvokeName.generation) {
    if (state.hasFirstInvokeName && state.firstInvokeName.name == name) return &state.firstInvokeName.generation;
    for (auto& known : state.moreInvokeNames)
        if (known.name == name) return &known.generation;
    return nullptr;
}

// The owner's slot of `name`, made on first use: 0 for its first name, 1 + i for
// moreInvokeNames[i]. An owner never forgets a name, so a slot stays valid for its life.
uint32_t NameSlot(Behaviour& owner, std::string_view name) {
    auto& state = CoreAccess::Schedule(owner);
    if (state.hasFirstInvokeName && state.firstInvokeName.name == name) return 0;
    for (size_t i = 0; i < state.moreInvokeNames.size(); ++i)
        if (state.moreInvokeNames[i].name == name) return uint32_t(i + 1);
    if (!state.hasFirstInvokeName) {
        state.hasFirstInvokeName = true;
        state.firstInvokeName = {std::string(name), 0};
        return 0;
    }
    state.moreInvokeNames.push_back({std::string(name), 0});
    return uint32_t(state.moreInvokeNames.size());
}

template <class State>
uint32_t SlotGeneration(const State& state, uint32_t slot) {
    return slot == 0 ? state.firstInvokeName.generation : state.moreInvokeNames[slot - 1].generation;
}
}  // namespace

void WaitForNextFrame::await_suspend(Routine::Handle handle) const {
    SuspendRoutine(handle, {WaitKind::NextFrame, 0, FrameTick(), nullptr});
}
void WaitForPhysicsStep::await_suspend(Routine::Handle handle) const {
    SuspendRoutine(handle, {WaitKind::PhysicsStep, 0, CurrentClock().FixedStepCount(), nullptr});
}
void WaitForSeconds::await_suspend(Routine::Handle handle) const {
    SuspendRoutine(handle, {WaitKind::Seconds, CurrentClock().GameTime() + seconds, FrameTick(), nullptr});
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle handle) const {
    SuspendRoutine(handle, {WaitKind::RealSeconds, CurrentClock().RealTime() + seconds, FrameTick(), nullptr});
}
void WaitUntil::await_suspend(Routine::Handle handle) const {
    SuspendRoutine(handle, {WaitKind::Until, 0, FrameTick(), &condition});
}
void WaitWhile::await_suspend(Routine::Handle handle) const {
    SuspendRoutine(handle, {WaitKind::While, 0, FrameTick(), &condition});
}

Scheduler::~Scheduler() {
    for (RoutineEntry& entry : _routines)
        if (entry.handle) entry.handle.destroy();
}

double Scheduler::Now(bool realTime) const { return realTime ? _clock.RealTime() : _clock.GameTime(); }

void Scheduler::Invoke(Behaviour& owner, std::string_view name, float delay, float period, bool realTime,
                       std::function<void()> call) {
    NewEntry(owner, name, delay, period, realTime).call = std::move(call);
}

void Scheduler::Invoke(Behaviour& owner, std::string_view name, float delay, float period, bool realTime,
                       OwnerCall call) {
    NewEntry(owner, name, delay, period, realTime).ownerCall = call;
}

bool Scheduler::Later(const DueKey& a, const DueKey& b) {
    return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
}

Scheduler::InvokeEntry& Scheduler::NewEntry(Behaviour& owner, std::string_view name, float delay, float period,
                                             bool realTime) {
    uint32_t slot;
    if (!_freeInvokes.empty()) {
        slot = _freeInvokes.back();
        _freeInvokes.pop_back();
    } else {
        slot = uint32_t(_invokes.size());
        _invokes.emplace_back();
        // No list holds more than one entry per slot: grown with the slots, never later.
        if (_freeInvokes.capacity() < _invokes.capacity()) _freeInvokes.reserve(_invokes.capacity());
        if (_due.capacity() < _invokes.capacity()) _due.reserve(_invokes.capacity());
        for (std::vector<DueKey>& queue : _queues)
            if (queue.capacity() < _invokes.capacity()) queue.reserve(_invokes.capacity());
        GrowLanes(_invokes.capacity());
    }
    // Filled in place: a freed slot holds no call, and pooled objects schedule one per use.
    InvokeEntry& entry = _invokes[slot];
    entry.owner = owner.Id();
    entry.due = Now(realTime) + std::max(0.0f, delay);
    entry.period = std::max(0.0f, period);
    entry.sequence = ++_invokeSequence;
    entry.realTime = realTime;
    entry.cancelled = false;
    // The name lives on the owner; the entry knows it by its slot there.
    entry.nameSlot = NameSlot(owner, name);
    const auto& state = CoreAccess::Schedule(owner);
    entry.generation = SlotGeneration(state, entry.nameSlot);
    entry.allGeneration = state.cancelAllGeneration;
    const DueKey key{entry.due, entry.sequence, slot};
    if (!PushToLane(std::max(0.0f, delay), realTime, key)) {
        std::vector<DueKey>& queue = _queues[realTime ? 1 : 0];
        queue.push_back(key);
        std::push_heap(queue.begin(), queue.end(), Later);
    }
    return entry;
}

bool Scheduler::PushToLane(float delay, bool realTime, const DueKey& key) {
    Lane* lane = nullptr;
    for (Lane& candidate : _lanes)
        if (candidate.count > 0 && candidate.delay == delay && candidate.realTime == realTime) {
            lane = &candidate;
            break;
        }
    if (!lane) {
        for (Lane& candidate : _lanes) {
            if (candidate.count > 0) continue;
            lane = &candidate;
            lane->delay = delay;
            lane->realTime = realTime;
            lane->head = 0;
            break;
        }
    }
    if (!lane) return false;
    const size_t size = lane->ring.size();
    // kept in (due, sequence) order, whatever the clock did in between
    if (lane->count > 0 && Later(lane->ring[(lane->head + lane->count - 1) % size], key)) return false;
    lane->ring[(lane->head + lane->count) % size] = key;
    ++lane->count;
    return true;
}

void Scheduler::GrowLanes(size_t capacity) {
    for (Lane& lane : _lanes) {
        if (lane.ring.size() >= capacity) continue;
        std::vector<DueKey> ring(capacity);
        for (size_t i = 0; i < lane.count; ++i) ring[i] = lane.ring[(lane.head + i) % lane.ring.size()];
        lane.ring.swap(ring);
        lane.head = 0;
    }
}

void Scheduler::Requeue(uint32_t slot) {
    const InvokeEntry& entry = _invokes[slot];
    std::vector<DueKey>& queue = _queues[entry.realTime ? 1 : 0];
    queue.push_back({entry.due, entry.sequence, slot});
    std::push_heap(queue.begin(), queue.end(), Later);
}

void Scheduler::Free(uint32_t slot) {
    InvokeEntry& entry = _invokes[slot];
    entry.cancelled = true;
    entry.call = nullptr;
    entry.ownerCall = nullptr;
    _freeInvokes.push_back(slot);
}

bool Scheduler::IsCurrent(const InvokeEntry& entry, const Behaviour& owner) {
    const auto& state = CoreAccess::Schedule(owner);
    if (entry.cancelled || entry.allGeneration != state.cancelAllGeneration) return false;
    // by slot, not by name: due calls are checked every frame
    return SlotGeneration(state, entry.nameSlot) == entry.generation;
}

void Scheduler::CancelInvoke(Behaviour& owner, std::string_view name) {
    // A name never scheduled has no calls to cancel.
    if (uint32_t* generation = FindGeneration(CoreAccess::Schedule(owner), name)) ++*generation;
}

void Scheduler::CancelAllInvokes(Behaviour& owner) { ++CoreAccess::Schedule(owner).cancelAllGeneration; }

bool Scheduler::IsInvoking(const Behaviour& owner, std::string_view name) const {
    const auto& state = CoreAccess::Schedule(owner);
    uint32_t slot = 0;
    if (!(state.hasFirstInvokeName && state.firstInvokeName.name == name)) {
        const auto known = std::find_if(state.moreInvokeNames.begin(), state.moreInvokeNames.end(),
                                        [&](const auto& entry) { return entry.name == name; });
        if (known == state.moreInvokeNames.end()) return false;  // never scheduled
        slot = uint32_t(known - state.moreInvokeNames.begin()) + 1;
    }
    const auto matches = [&](const InvokeEntry& entry) {
        return entry.owner == owner.Id() && entry.nameSlot == slot && IsCurrent(entry, owner);
    };
    return std::any_of(_invokes.begin(), _invokes.end(), matches);
}

void Scheduler::RunDueInvokes() {
    // Only calls due when the pass starts run in it; calls scheduled by them wait for a later
    // frame even with no delay, so a call that re-schedules itself cannot spin.
    _due.clear();
    for (int clock = 0; clock < 2; ++clock) {
        std::vector<DueKey>& queue = _queues[clock];
        const double now = Now(clock == 1);
        while (!queue.empty() && queue.front().due <= now) {
            std::pop_heap(queue.begin(), queue.end(), Later);
            _due.push_back(queue.back());
            queue.pop_back();
        }
    }
    for (Lane& lane : _lanes) {
        const double now = Now(lane.realTime);
        while (lane.count > 0 && lane.ring[lane.head].due <= now) {
            _due.push_back(lane.ring[lane.head]);
            lane.head = (lane.head + 1) % lane.ring.size();
            --lane.count;
        }
    }
    if (_due.empty()) return;
    // Each clock's and each ring's calls came out in order; they are merged by due time.
    std::sort(_due.begin(), _due.end(), [](const DueKey& a, const DueKey& b) { return Later(b, a); });
    // By index: a call that schedules others may grow the slots, and _due with them.
    for (size_t i = 0; i < _due.size(); ++i) {
        // Calls may schedule others and so move the slots: look each one up again.
        const uint32_t slot = _due[i].slot;
        Object* owner = ResolveObject(_invokes[slot].owner);
        auto* behaviour = static_cast<Behaviour*>(owner);
        if (!behaviour || behaviour->IsDestroyed() || !IsCurrent(_invokes[slot], *behaviour)) {
            Free(slot);
            continue;
        }
        if (const OwnerCall ownerCall = _invokes[slot].ownerCall) {
            if (_invokes[slot].period > 0) {
                _invokes[slot].due += _invokes[slot].period;
                ownerCall(*behaviour);
                Requeue(slot);
            } else {
                _invokes[slot].cancelled = true;  // no longer waiting, for IsInvoking inside the call
                ownerCall(*behaviour);
                Free(slot);
            }
            continue;
        }
        // Moved out for the call: copying it could allocate every period.
        std::function<void()> call = std::move(_invokes[slot].call);
        if (_invokes[slot].period > 0) {
            _invokes[slot].due += _invokes[slot].period;
            call();
            _invokes[slot].call = std::move(call);
            Requeue(slot);
        } else {
            _invokes[slot].cancelled = true;  // no longer waiting, for IsInvoking inside the call
            call();
            Free(slot);
        }
    }
    _due.clear();
}

RoutineHandle Scheduler::Start(Behaviour& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    const uint64_t id = _nextRoutineId++;
    _routines.push_back({id, &owner, handle, {}, false, false});
    ++CoreAccess::Schedule(owner).routineCount;
    const size_t index = _routines.size() - 1;
    _routines[index].running = true;
    handle.resume();
    RoutineEntry& entry = _routines[index];
    entry.running = false;
    if (entry.finished || handle.done())
        Finish(entry);
    else
        entry.wait = handle.promise().wait;
    if (!_resuming) Compact();
    return {id};
}

void Scheduler::Finish(RoutineEntry& entry) {
    if (!entry.handle) return;
    entry.handle.destroy();
    entry.handle = {};
    entry.finished = true;
    if (entry.owner) --CoreAccess::Schedule(*entry.owner).routineCount;
    entry.owner = nullptr;
    _routinesNeedCompaction = true;
}

void Scheduler::Stop(Behaviour& owner, RoutineHandle handle) {
    for (RoutineEntry& entry : _routines) {
        if (entry.id != handle.id || entry.owner != &owner) continue;
        // A routine that stops itself is destroyed once it has suspended.
        if (entry.running)
            entry.finished = true;
        else
            Finish(entry);
    }
    if (!_resuming) Compact();
}

void Scheduler::StopAll(Behaviour& owner) {
    if (CoreAccess::Schedule(owner).routineCount == 0) return;
    for (RoutineEntry& entry : _routines) {
        if (entry.owner != &owner) continue;
        if (entry.running)
            entry.finished = true;
        else
            Finish(entry);
    }
    if (!_resuming) Compact();
}

bool Scheduler::IsDue(const RoutineWait& wait, bool physicsPhase) const {
    if (physicsPhase) return wait.kind == WaitKind::PhysicsStep && _clock.FixedStepCount() > wait.afterTick;
    if (wait.kind == WaitKind::PhysicsStep || _clock.FrameCount() <= wait.afterTick) return false;
    switch (wait.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame: return true;
        case WaitKind::Seconds: return _clock.GameTime() >= wait.until;
        case WaitKind::RealSeconds: return _clock.RealTime() >= wait.until;
        case WaitKind::Until: return (*wait.condition)();
        case WaitKind::While: return !(*wait.condition)();
        case WaitKind::PhysicsStep: return false;
    }
    return false;
}

void Scheduler::Resume(bool physicsPhase) {
    _resuming = true;
    const size_t count = _routines.size();
    for (size_t i = 0; i < count; ++i) {
        if (_routines[i].finished || !_routines[i].handle) continue;
        if (!IsDue(_routines[i].wait, physicsPhase)) continue;
        Routine::Handle handle = _routines[i].handle;
        _routines[i].running = true;
        handle.resume();
        RoutineEntry& entry = _routines[i];
        entry.running = false;
        if (entry.finished || handle.done()) {
            entry.finished = false;
            Finish(entry);
        } else {
            entry.wait = handle.promise().wait;
        }
    }
    _resuming = false;
    Compact();
}

void Scheduler::Compact() {
    if (!_routinesNeedCompaction) return;
    std::erase_if(_routines, [](const RoutineEntry& entry) { return !entry.handle; });
    _routinesNeedCompaction = false;
}

void Scheduler::ResumeFrameRoutines() { Resume(false); }
void Scheduler::ResumePhysicsRoutines() { Resume(true); }

}  // namespace engine
