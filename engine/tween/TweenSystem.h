#pragma once
// TweenSystem: the engine service that owns every tween of one world. Tweens live in a pool
// of records that are recycled once a tween ends, so steady play allocates nothing; they
// advance once per frame after the routines (scaled ones by the frame's game time, unscaled
// ones by real time), in the order they were created. Made on first use by the Tween facade.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

class Engine;

class TweenSystem final : public EngineSystem {
public:
    explicit TweenSystem(Engine& engine) : _engine(engine) {}

    // The engine's tween system, created on first use (like the other services' Of/Current).
    static TweenSystem& Of(Engine& engine);
    static TweenSystem& Current();
    // The current engine's tween system, or null when it has none yet.
    static TweenSystem* Find();

    // A fresh alive record (from the pool) for the facade to fill in.
    TweenRecord& Create(TweenKind kind, ObjectId target, TweenHandle& handle);
    SequenceHandle CreateSequence();
    // The record of a live tween, else null.
    TweenRecord* Resolve(const TweenHandle& handle);

    void Kill(TweenRecord& record, bool complete);
    void Complete(TweenRecord& record, bool withCallbacks);
    // Places `tween` on the sequence's timeline (a negative time appends, NaN joins).
    void Insert(TweenRecord& sequence, TweenRecord& tween, float atSeconds);
    void AppendInterval(TweenRecord& sequence, float seconds);

    // Per-target control over the tweens created with that target (sequences only when given
    // it by SetTarget). Return how many tweens were affected.
    int Kill(ObjectId target, bool complete);
    int Complete(ObjectId target, bool withCallbacks);
    bool IsTweening(ObjectId target) const;
    int KillAll(bool complete);

    // Tweens alive outside sequences (each sequence counts once).
    size_t ActiveCount() const;
    // Records ever made; stays flat while tweens come and go at a steady rate.
    size_t PoolSize() const { return _records.size(); }

    void OnUpdate(float dt, float unscaledDt) override;

private:
    // Runs `action` on every live top-level tween that passes `filter`; returns how many.
    template <class Filter, class Action>
    int ForEachTopLevel(Filter&& filter, Action&& action);
    Object* TargetOf(const TweenRecord& record) const;
    void Advance(TweenRecord& record, Object* target, double playTime);
    void Finish(TweenRecord& record, bool withCallbacks);
    void Die(TweenRecord& record);
    int CurrentRepetition(const TweenRecord& record) const;

    void AdvanceSequence(TweenRecord& sequence, double playTime);
    void FinishSequenceCycle(TweenRecord& sequence);
    void NextSequenceCycle(TweenRecord& sequence);
    void MoveSequence(TweenRecord& sequence, double to);
    bool ApplyChild(TweenRecord& sequence, TweenRecord& child, double localTime);
    void RunCallback(TweenRecord& record);

    // Drops dead and nested entries from the update list and returns dead records to the pool;
    // only outside the update pass and callbacks.
    void Recycle();

    Engine& _engine;
    std::deque<TweenRecord> _records;  // a deque: records stay put while callbacks add more
    std::vector<uint32_t> _active;     // top-level tweens in creation order
    std::vector<uint32_t> _free;
    std::vector<uint32_t> _dead;       // waiting for Recycle
    int _depth = 0;                    // > 0 inside the update pass or a callback
    int _muted = 0;                    // > 0 while completing without callbacks
};

}  // namespace engine
