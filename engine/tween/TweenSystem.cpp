/*
 * Advances pooled tween records and ends them. Create hands out a slot and a handle; OnUpdate then
 * adds frame time to live, unpaused top-level records and passes them to Advance, which applies a
 * plain tween directly or moves a sequence, whose children go through ApplyChild. Ending takes two
 * steps: Die makes the handles stale and queues the slot, and Recycle later frees it. _depth keeps
 * the two apart, because records and the update list must hold still while a pass or a callback
 * runs. A sequence has to be built in full before it starts.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SaturatingCast.h"

namespace engine {

TweenSystem& TweenSystem::Of(Engine& engine) {
    if (auto* system = engine.FindService<TweenSystem>()) return *system;
    return engine.EmplaceService<TweenSystem>(engine);
}

TweenSystem& TweenSystem::Current() { return Of(Engine::Current()); }

TweenSystem* TweenSystem::Find() {
    return Engine::HasCurrent() ? Engine::Current().FindService<TweenSystem>() : nullptr;
}

// ---- records ----

TweenRecord& TweenSystem::Create(TweenKind kind, ObjectId target, TweenHandle& handle) {
    // Finished slots are reused before the pool grows. Inside a pass or a callback this has to
    // wait, since Recycle rewrites the list being walked, so the pool grows instead.
    if (_free.empty() && _depth == 0 && !_dead.empty()) Recycle();
    uint32_t slot;
    if (!_free.empty()) {
        slot = _free.back();
        _free.pop_back();
    } else {
        slot = uint32_t(_records.size());
        _records.emplace_back().slot = slot;
        // Grown together with the pool, so that later frames never grow them. The update list
        // can hold every record twice: dead entries wait there until the pass ends.
        _dead.reserve(_records.size());
        _free.reserve(_records.size());
        _active.reserve(2 * _records.size());
    }
    TweenRecord& record = _records[slot];
    record.state = TweenRecord::State::Alive;
    record.kind = kind;
    record.target = target;
    // Remembered separately because TargetOf returns null both for a tween without a target and
    // for one whose target is gone; only the second must end the tween.
    record.hasTarget = !target.IsNull();
    _active.push_back(slot);
    handle = TweenHandle(slot, record.generation);
    return record;
}

SequenceHandle TweenSystem::CreateSequence() {
    TweenHandle handle;
    TweenRecord& record = Create(TweenKind::Sequence, {}, handle);
    record.ease = Ease::Linear;
    return SequenceHandle(handle);
}

TweenRecord* TweenSystem::Resolve(const TweenHandle& handle) {
    if (handle._slot >= _records.size()) return nullptr;
    TweenRecord& record = _records[handle._slot];
    // Die raises the generation, so an old handle fails here at once, even after its slot has gone
    // to another tween.
    if (record.generation != handle._generation || record.state != TweenRecord::State::Alive) return nullptr;
    return &record;
}

Object* TweenSystem::TargetOf(const TweenRecord& record) const {
    return record.hasTarget ? _engine.Objects().Find(record.target) : nullptr;
}

// Ends a record without its callback. The early return keeps a slot from entering _dead twice,
// which would put it on the free list twice and give two tweens one record. Children die with
// their sequence, since only it advances them.
void TweenSystem::Die(TweenRecord& record) {
    if (record.state != TweenRecord::State::Alive) return;
    record.state = TweenRecord::State::Dead;
    ++record.generation;
    _dead.push_back(record.slot);
    if (record.kind == TweenKind::Sequence)
        for (const SequenceEntry& entry : record.children) Die(_records[entry.slot]);
}

void TweenSystem::RunCallback(TweenRecord& record) {
    if (!record.onComplete || _muted > 0) return;
    // The record is dead or held by a live sequence, and dead records are not recycled while
    // _depth > 0, so the callable stays in place while it runs.
    ++_depth;
    record.onComplete();
    --_depth;
}

// Dies first, so the callback already finds the tween's handles stale and can kill or complete
// tweens on the same target without meeting this one again.
void TweenSystem::Finish(TweenRecord& record, bool withCallbacks) {
    Die(record);
    if (withCallbacks) RunCallback(record);
}

void TweenSystem::Recycle() {
    assert(_depth == 0);
    // The list is purged before the slots are reset: an old entry left behind would match the
    // slot's next tween, which would then advance twice a frame. Children leave here too, as their
    // sequence drives them.
    std::erase_if(_active, [this](uint32_t slot) {
        const TweenRecord& record = _records[slot];
        return record.state != TweenRecord::State::Alive || record.parent != kNoTween;
    });
    for (uint32_t slot : _dead) {
        _records[slot].Reset();
        _free.push_back(slot);
    }
    _dead.clear();
}

// ---- one tween ----

int TweenSystem::CurrentRepetition(const TweenRecord& record) const {
    if (record.kind == TweenKind::Sequence) return record.cycle;
    const double cycleTime = record.CycleDuration();
    // For example, 5.5 s elapsed with a 1 s delay and 2 s cycles gives 4.5 / 2 = 2.25, so
    // repetition 2, counted from 0. Time within the delay counts as repetition 0.
    const double played = std::max(0.0, record.elapsed - record.delay);
    return cycleTime > 0 ? SaturatingCast<int>(std::floor(played / cycleTime)) : 0;
}

void TweenSystem::Kill(TweenRecord& record, bool complete) {
    assert(record.parent == kNoTween && "kill the sequence, not a tween inside it");
    if (complete)
        Complete(record, true);
    else
        Die(record);
}

// Jumps to the end state and finishes. A tween that loops forever has no last repetition, so it
// stops at the end of its current one. A lost target ends the tween with no callback.
void TweenSystem::Complete(TweenRecord& record, bool withCallbacks) {
    assert(record.parent == kNoTween && "complete the sequence, not a tween inside it");
    if (record.state != TweenRecord::State::Alive) return;
    Object* target = TargetOf(record);
    if (record.hasTarget && !target) {
        Die(record);
        return;
    }
    ++_depth;
    if (!withCallbacks) ++_muted;
    if (record.kind == TweenKind::Sequence) {
        if (record.Infinite()) {
            record.started = true;
            FinishSequenceCycle(record);
        } else {
            AdvanceSequence(record, record.PlayDuration());
        }
    } else {
        if (!record.started) record.Capture(target);
        record.ApplyCycleEnd(target, record.Infinite() ? CurrentRepetition(record) : record.loops - 1);
    }
    if (!withCallbacks) --_muted;
    // A child's callback or a lost child target may already have ended the sequence, and finishing
    // it again would still run its own callback.
    if (record.state == TweenRecord::State::Alive) Finish(record, withCallbacks);
    --_depth;
}

void TweenSystem::Advance(TweenRecord& record, Object* target, double playTime) {
    if (record.kind == TweenKind::Sequence) {
        AdvanceSequence(record, playTime);
        if (record.state != TweenRecord::State::Alive) return;
    } else {
        if (!record.started) record.Capture(target);
        record.ApplyAtTime(target, playTime);
    }
    if (!record.Infinite() && playTime >= record.PlayDuration()) Finish(record, true);
}

// ---- sequences ----

void TweenSystem::Insert(TweenRecord& sequence, TweenRecord& tween, float atSeconds) {
    assert(sequence.kind == TweenKind::Sequence && "only a sequence takes tweens");
    assert(!sequence.started && "build the sequence before it starts playing");
    assert(tween.parent == kNoTween && "a tween can be in one sequence only");
    assert(tween.kind != TweenKind::Sequence && "sequences inside sequences are not supported");
    assert(!tween.started && tween.elapsed == 0 && "put a tween in a sequence in the call that creates it");
    assert(!tween.Infinite() && "a tween inside a sequence must end: give it a loop count");
    // NaN joins the last appended tween, and is tested first because NaN < 0 is false. Appending
    // tweens of 1 s and 2 s starts them at 0 and 1 and makes the length 3; joining one of 0.5 s
    // then starts it at 1 and leaves the length at 3. A time given outright does not move the join
    // point.
    if (std::isnan(atSeconds)) {
        atSeconds = sequence.lastAppendStart;
    } else if (atSeconds < 0) {
        atSeconds = sequence.sequenceDuration;
        sequence.lastAppendStart = atSeconds;
    }
    tween.parent = sequence.slot;
    sequence.children.push_back({tween.slot, atSeconds});
    sequence.sequenceDuration = std::max(sequence.sequenceDuration, float(atSeconds + tween.Span()));
}

void TweenSystem::AppendInterval(TweenRecord& sequence, float seconds) {
    assert(sequence.kind == TweenKind::Sequence && "only a sequence takes intervals");
    assert(!sequence.started && "build the sequence before it starts playing");
    // Leaves lastAppendStart alone, so a tween joined after an interval still starts with the last
    // appended tween. Negative lengths add nothing.
    sequence.sequenceDuration += std::max(0.0f, seconds);
}

void TweenSystem::AdvanceSequence(TweenRecord& sequence, double playTime) {
    assert(sequence.loopType != LoopType::Incremental && "sequences loop by restart or yoyo");
    sequence.started = true;
    const double length = sequence.sequenceDuration;
    int cycle;
    double fraction;
    if (length <= 0) {
        assert(!sequence.Infinite() && "a sequence that loops forever needs a length");
        cycle = sequence.Infinite() ? 0 : sequence.loops - 1;
        fraction = 1;
    } else {
        const double cycles = playTime / length;
        cycle = SaturatingCast<int>(std::floor(cycles));
        fraction = cycles - cycle;
        // With length 2 and 3 loops, time 5 gives 2.5, halfway through repetition 2; time 6 gives
        // 3, which is held at the end of repetition 2 instead of starting a fourth pass.
        if (!sequence.Infinite() && cycle >= sequence.loops) {
            cycle = sequence.loops - 1;
            fraction = 1;
        }
    }
    // Repetition by repetition, so that callbacks inside run once per pass even on long frames.
    while (sequence.cycle < cycle) {
        FinishSequenceCycle(sequence);
        if (sequence.state != TweenRecord::State::Alive) return;
        NextSequenceCycle(sequence);
        if (sequence.state != TweenRecord::State::Alive) return;
    }
    const bool backward = sequence.loopType == LoopType::Yoyo && sequence.cycle % 2 == 1;
    const float local = float(backward ? 1 - fraction : fraction);
    const float eased = local >= 1 ? 1.0f : local <= 0 ? 0.0f : Easing::Evaluate(sequence.ease, local);
    MoveSequence(sequence, length * eased);
}

void TweenSystem::FinishSequenceCycle(TweenRecord& sequence) {
    const bool backward = sequence.loopType == LoopType::Yoyo && sequence.cycle % 2 == 1;
    MoveSequence(sequence, backward ? 0.0 : double(sequence.sequenceDuration));
}

void TweenSystem::NextSequenceCycle(TweenRecord& sequence) {
    ++sequence.cycle;
    for (const SequenceEntry& entry : sequence.children) _records[entry.slot].doneInCycle = false;
    if (sequence.loopType == LoopType::Yoyo) return;  // turns where it is
    // Last first, so that when several tweens drive one value the earliest start value stays.
    for (size_t i = sequence.children.size(); i-- > 0;) {
        // If one tween takes x from 0 to 1 and the next from 1 to 2, rewinding the second gives 1
        // and the first then gives 0.
        TweenRecord& child = _records[sequence.children[i].slot];
        if (child.started && !ApplyChild(sequence, child, 0)) return;
    }
    sequence.position = 0;
}

void TweenSystem::MoveSequence(TweenRecord& sequence, double to) {
    const double from = sequence.position;
    sequence.position = to;
    // Equal positions count as forward, so a first move to 0 still reaches tweens that start at 0.
    if (to >= from) {
        for (size_t i = 0; i < sequence.children.size(); ++i) {
            const SequenceEntry entry = sequence.children[i];
            TweenRecord& child = _records[entry.slot];
            if (child.doneInCycle || entry.start > to) continue;
            const double span = child.Span();
            const double local = std::min(to - entry.start, span);
            if (!ApplyChild(sequence, child, local)) return;
            if (local >= span) {
                child.doneInCycle = true;
                RunCallback(child);
                if (sequence.state != TweenRecord::State::Alive) return;
            }
        }
        return;
    }
    for (size_t i = sequence.children.size(); i-- > 0;) {
        const SequenceEntry entry = sequence.children[i];
        TweenRecord& child = _records[entry.slot];
        // Skips tweens the move does not touch. Going from 3 to 1, a tween lying at 0 to 0.5 is
        // left alone, while one at 2 to 3 is clamped to local time 0 and returns to its start
        // value.
        if (!child.started || entry.start > from || entry.start + child.Span() < to) continue;
        if (!ApplyChild(sequence, child, std::clamp(to - entry.start, 0.0, child.Span()))) return;
    }
}

// Returns false when the child's target is gone, after killing the whole sequence; callers must
// stop there.
bool TweenSystem::ApplyChild(TweenRecord& sequence, TweenRecord& child, double localTime) {
    Object* target = nullptr;
    if (child.hasTarget) {
        target = TargetOf(child);
        if (!target) {
            Die(sequence);  // quietly: its target is gone
            return false;
        }
    }
    if (!child.started) {
        // A child captures its start value only once its delay has passed, so it picks up what
        // earlier tweens left behind.
        if (localTime < child.delay) return true;
        child.Capture(target);
    }
    // Once captured, a rewind into the delay holds the start value: local time 0.3 with a 0.5 s
    // delay applies time 0.
    child.ApplyAtTime(target, std::max(0.0, localTime - child.delay));
    return true;
}

// ---- per target ----

template <class Filter, class Action>
int TweenSystem::ForEachTopLevel(Filter&& filter, Action&& action) {
    int count = 0;
    ++_depth;  // completion callbacks may make tweens: keep the list as it is
    const size_t size = _active.size();
    for (size_t i = 0; i < size; ++i) {
        TweenRecord& record = _records[_active[i]];
        if (record.state != TweenRecord::State::Alive || record.parent != kNoTween || !filter(record)) continue;
        action(record);
        ++count;
    }
    --_depth;
    return count;
}

int TweenSystem::Kill(ObjectId target, bool complete) {
    return ForEachTopLevel([&](const TweenRecord& record) { return record.hasTarget && record.target == target; },
                           [&](TweenRecord& record) { Kill(record, complete); });
}

int TweenSystem::Complete(ObjectId target, bool withCallbacks) {
    return ForEachTopLevel([&](const TweenRecord& record) { return record.hasTarget && record.target == target; },
                           [&](TweenRecord& record) { Complete(record, withCallbacks); });
}

bool TweenSystem::IsTweening(ObjectId target) const {
    for (uint32_t slot : _active) {
        const TweenRecord& record = _records[slot];
        if (record.state == TweenRecord::State::Alive && record.parent == kNoTween && record.hasTarget &&
            record.target == target)
            return true;
    }
    return false;
}

int TweenSystem::KillAll(bool complete) {
    return ForEachTopLevel([](const TweenRecord&) { return true; },
                           [&](TweenRecord& record) { Kill(record, complete); });
}

size_t TweenSystem::ActiveCount() const {
    size_t count = 0;
    // The size of the list would be too high: dead and nested entries stay in it until Recycle.
    for (uint32_t slot : _active) {
        const TweenRecord& record = _records[slot];
        if (record.state == TweenRecord::State::Alive && record.parent == kNoTween) ++count;
    }
    return count;
}

// ---- frame ----

void TweenSystem::OnUpdate(float dt, float unscaledDt) {
    ++_depth;
    // Tweens made by callbacks during the pass wait for the next frame.
    const size_t size = _active.size();
    for (size_t i = 0; i < size; ++i) {
        TweenRecord& record = _records[_active[i]];
        if (record.state != TweenRecord::State::Alive || record.parent != kNoTween || record.paused) continue;
        Object* target = TargetOf(record);
        if (record.hasTarget && !target) {
            Die(record);
            continue;
        }
        record.elapsed += record.unscaled ? unscaledDt : dt;
        // elapsed includes the delay, and any overshoot counts as play: 0.6 s elapsed with a 0.5 s
        // delay plays 0.1 s at once.
        if (record.elapsed < record.delay) continue;
        Advance(record, target, record.elapsed - record.delay);
    }
    --_depth;
    if (_depth == 0) Recycle();
}

}  // namespace engine
