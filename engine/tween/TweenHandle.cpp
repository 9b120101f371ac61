/*
 * Turns calls on a handle into reads and writes of the pooled record behind it. Every call looks
 * the record up afresh through Record(), and null makes the call do nothing, so a handle may
 * outlive its tween. Pause, Play and the settings write the record's fields directly, while Kill
 * and Complete go through TweenSystem, which runs callbacks and retires the record.
 */
#include "engine/tween/TweenHandle.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Engine.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

TweenRecord* TweenHandle::Record() const {
    // Find() instead of Current(), so that a stale handle used without an engine or tween system
    // gets null and creates nothing.
    TweenSystem* system = TweenSystem::Find();
    return system ? system->Resolve(*this) : nullptr;
}

bool TweenHandle::IsActive() const {
    const TweenRecord* record = Record();
    if (!record) return false;
    // A destroyed target reads as inactive at once, though the record itself dies only when the
    // system next visits it.
    return !record->hasTarget || Engine::Current().Objects().Find(record->target) != nullptr;
}

bool TweenHandle::IsPlaying() const {
    const TweenRecord* record = Record();
    return record && !record->paused && IsActive();
}

void TweenHandle::Kill(bool complete) {
    if (TweenRecord* record = Record()) TweenSystem::Current().Kill(*record, complete);
}

void TweenHandle::Complete(bool withCallbacks) {
    if (TweenRecord* record = Record()) TweenSystem::Current().Complete(*record, withCallbacks);
}

void TweenHandle::Pause() {
    if (TweenRecord* record = Record()) record->paused = true;
}

void TweenHandle::Play() {
    if (TweenRecord* record = Record()) record->paused = false;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (TweenRecord* record = Record()) record->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (TweenRecord* record = Record()) {
        // Insert() has already counted the delay into the sequence's length, which a later change
        // would leave stale.
        assert(record->parent == kNoTween || !"set a tween's delay before putting it in a sequence");
        record->delay = std::max(0.0f, seconds);
    }
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (TweenRecord* record = Record()) {
        assert(record->parent == kNoTween || !"set a tween's loops before putting it in a sequence");
        // Negative counts become -1 and zero becomes 1.
        record->loops = loops < 0 ? -1 : std::max(1, loops);
        record->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
    if (TweenRecord* record = Record()) record->unscaled = unscaled;
    return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
    if (TweenRecord* record = Record()) {
        // Capture() folds the offset into the end value once, so the flag means nothing
        // afterwards.
        assert(!record->started && "set relative before the tween starts");
        record->relative = relative;
    }
    return *this;
}

TweenHandle& TweenHandle::SetTarget(Ref<Object> target) {
    if (TweenRecord* record = Record()) {
        record->target = target.Id();
        record->hasTarget = !target.Id().IsNull();
    }
    return *this;
}

TweenHandle& TweenHandle::SetOnComplete(InplaceFunction<void()> callback) {
    if (TweenRecord* record = Record()) record->onComplete = std::move(callback);
    return *this;
}

}  // namespace engine
