#pragma once
// Scheduler: delayed named calls and routines of behaviours. Due calls run in the update phase
// in order of due time; routines resume in the phase their wait belongs to.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Behaviour;
class FrameClock;

class Scheduler {
public:
    explicit Scheduler(const FrameClock& clock) : _clock(clock) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // A plain function called with the owner: scheduling one allocates nothing.
    using OwnerCall = void (*)(Behaviour& owner);  // the same as Behaviour::OwnerCall

    void Invoke(Behaviour& owner, std::string_view name, float delay, float period, bool realTime,
                std::function<void()> call);
    void Invoke(Behaviour& owner, std::string_view name, float delay, float period, bool realTime, OwnerCall call);
    void CancelInvoke(Behaviour& owner, std::string_view name);
    void CancelAllInvokes(Behaviour& owner);
    bool IsInvoking(const Behaviour& owner, std::string_view name) const;

    RoutineHandle Start(Behaviour& owner, Routine routine);
    void Stop(Behaviour& owner, RoutineHandle handle);
    void StopAll(Behaviour& owner);
    size_t RoutineCount() const { return _routines.size(); }

    void RunDueInvokes();
    void ResumeFrameRoutines();
    void ResumePhysicsRoutines();

private:
    struct InvokeEntry {
        ObjectId owner;
        double due = 0;
        double period = 0;   // 0: once
        uint64_t sequence = 0;
        bool realTime = false;
        bool cancelled = false;
        uint32_t generation = 0;     // of its name on the owner, when scheduled
        uint32_t nameSlot = 0;       // where the owner keeps that name's generation (names stay put)
        uint32_t allGeneration = 0;  // of the owner's cancel-all, when scheduled
        std::function<void()> call;
        OwnerCall ownerCall = nullptr;  // instead of `call` when set
    };
    struct RoutineEntry {
        uint64_t id = 0;
        Behaviour* owner = nullptr;  // valid while the entry is live: the owner stops it on death
        Routine::Handle handle;
        // What it waits for, copied from its frame when it suspends: a pass over every routine
        // then reads this list alone, not each routine's frame somewhere on the heap.
        RoutineWait wait;
        bool running = false;
        bool finished = false;
    };

    // Not cancelled, by name or all at once, since it was scheduled.
    static bool IsCurrent(const InvokeEntry& entry, const Behaviour& owner);

    void Resume(bool physicsPhase);
    bool IsDue(const RoutineWait& wait, bool physicsPhase) const;
    void Finish(RoutineEntry& entry);
    void Compact();
    double Now(bool realTime) const;

    const FrameClock& _clock;
    // When a call in _invokes[slot] is due: kept in a heap, soonest first by (due, sequence),
    // so a pass looks only at what is due, not at every call still waiting (a pooled
    // effect's release waits for each effect out).
    struct DueKey {
        double due;
        uint64_t sequence;
        uint32_t slot;
    };
    static bool Later(const DueKey& a, const DueKey& b);
    // A waiting call in a free or new slot, without its call yet.
    InvokeEntry& NewEntry(Behaviour& owner, std::string_view name, float delay, float period, bool realTime);
    void Requeue(uint32_t slot);  // a repeating call, for its next period
    // Calls scheduled with a delay that the calls before them had (every pooled bullet's and
    // spark's release) come due in the order they were made: each such delay keeps its calls
    // in a first-in, first-out ring, cheap to add to and take from where the heap would sift
    // each one through its depth. A pass merges the rings' due calls with the heaps'.
    struct Lane {
        float delay = 0;
        bool realTime = false;
        std::vector<DueKey> ring;  // as long as the slots' capacity: no slot waits twice
        size_t head = 0;
        size_t count = 0;
    };
    static constexpr int kLaneCount = 4;
    // False when no ring takes the call: all are busy with other delays, or it would come
    // due before the ring's last.
    bool PushToLane(float delay, bool realTime, const DueKey& key);
    void GrowLanes(size_t capacity);
    void Free(uint32_t slot);

    std::vector<InvokeEntry> _invokes;  // slots; a free one is cancelled and listed in _freeInvokes
    std::vector<uint32_t> _freeInvokes;
    std::vector<DueKey> _queues[2];  // heaps: [0] game time, [1] real time
    Lane _lanes[kLaneCount];
    std::vector<DueKey> _due;        // the current pass's calls, in the order they run
    uint64_t _invokeSequence = 0;
    std::vector<RoutineEntry> _routines;
    uint64_t _nextRoutineId = 1;
    bool _resuming = false;
    bool _routinesNeedCompaction = false;
};

}  // namespace engine
