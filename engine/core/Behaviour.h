#pragma once
// Behaviour: a component with per-frame logic. Beyond the component lifecycle it gets Start
// (once, before its first update or physics step), Update, FixedUpdate and trigger contacts
// while active and enabled, named delayed calls and routines.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;

class Behaviour : public Component {
public:
    Behaviour() : Component(ComponentKind::Behaviour) {}

    // Runs `call` `seconds` from now on game time. Delayed calls survive deactivation; they are
    // cancelled by name or when the behaviour is destroyed.
    void Invoke(std::string_view name, float seconds, std::function<void()> call);
    void InvokeRepeating(std::string_view name, float seconds, float period, std::function<void()> call);
    // The same on real time, unaffected by the time scale.
    void InvokeRealtime(std::string_view name, float seconds, std::function<void()> call);
    // The same with a plain function given this behaviour: nothing is allocated per call, for
    // calls scheduled on every use of a pooled object.
    using OwnerCall = void (*)(Behaviour& self);
    void Invoke(std::string_view name, float seconds, OwnerCall call);
    void InvokeRepeating(std::string_view name, float seconds, float period, OwnerCall call);
    void InvokeRealtime(std::string_view name, float seconds, OwnerCall call);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    // Starts a routine now (it runs to its first wait inside this call).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Delivered by the physics phase to the active behaviours of both objects of a new overlap.
    virtual void OnTriggerEnter(Collider& /*other*/) {}

protected:
    virtual void Start() {}
    // The base versions mark the behaviour as not needing the call, and the frame loop then
    // stops visiting it: a class pays per frame only for what it overrides.
    virtual void Update() { _noUpdate = true; }
    virtual void FixedUpdate() { _noFixedUpdate = true; }

private:
    friend class CoreAccess;
    bool _started = false;
    bool _startQueued = false;
    bool _noUpdate = false;
    bool _noFixedUpdate = false;
    uint8_t _listBits = 0;        // which of the engine's per-frame lists hold it
    uint32_t _startQueueIndex = 0;   // where it waits in the start queue while _startQueued
    uint32_t _pendingIndex[2] = {};  // where it waits to join each per-frame list
    // Where it left each per-frame list: a pooled object back in use takes its old place again
    // while nothing has closed the gap, instead of being sorted in anew.
    uint32_t _listSlot[2] = {UINT32_MAX, UINT32_MAX};
    // What the scheduler keeps on each behaviour.
    struct ScheduleState {
        uint32_t routineCount = 0;  // lets deactivation skip the routine scan when zero
        // Cancelling bumps a generation instead of searching the pending calls: a call runs only
        // if the generations it was scheduled under are still current. Pooled objects cancel on
        // every reuse, so a search over all pending calls would cost each of them the whole pool.
        struct InvokeName {
            std::string name;
            uint32_t generation = 0;
        };
        // Most behaviours use one name: it lives inline, so a pooled object's first delayed call
        // allocates nothing (short names fit the string itself).
        InvokeName firstInvokeName;
        bool hasFirstInvokeName = false;
        std::vector<InvokeName> moreInvokeNames;
        uint32_t cancelAllGeneration = 0;
    };
    ScheduleState _schedule;
};

}  // namespace engine
