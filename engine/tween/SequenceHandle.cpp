/*
 * Builds a sequence's timeline by resolving handles to records and passing them to the tween
 * system with a time or a special marker for the place. A handle that no longer resolves makes the
 * call do nothing, and the chain can go on.
 */
#include "engine/tween/SequenceHandle.h"

#include <algorithm>
#include <limits>

#include "engine/tween/TweenSystem.h"

namespace engine {

namespace {
constexpr float kAppend = -1;
// NaN cannot collide with a real time or with kAppend, but it compares unequal even to itself, so
// == cannot detect it.
constexpr float kJoin = std::numeric_limits<float>::quiet_NaN();

void Place(TweenRecord* seq, const TweenHandle& tween, float at) {
    TweenSystem& system = TweenSystem::Current();
    TweenRecord* child = system.Resolve(tween);
    if (seq && child) system.Insert(*seq, *child, at);
}
}  // namespace

SequenceHandle& SequenceHandle::Append(TweenHandle tween) {
    Place(Record(), tween, kAppend);
    return *this;
}

SequenceHandle& SequenceHandle::Join(TweenHandle tween) {
    Place(Record(), tween, kJoin);
    return *this;
}

SequenceHandle& SequenceHandle::Insert(float atSeconds, TweenHandle tween) {
    // The clamp keeps a negative time from being taken for kAppend; -2 becomes 0, the start.
    Place(Record(), tween, std::max(0.0f, atSeconds));
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    if (TweenRecord* record = Record()) TweenSystem::Current().AppendInterval(*record, seconds);
    return *this;
}

SequenceHandle& SequenceHandle::AddCallback(float atSeconds, InplaceFunction<void()> callback) {
    TweenRecord* record = Record();
    // Checked before Create, so a dead sequence leaves no callback record without an owner.
    if (!record) return *this;
    TweenSystem& system = TweenSystem::Current();
    TweenHandle handle;
    TweenRecord& entry = system.Create(TweenKind::Callback, {}, handle);
    entry.onComplete = std::move(callback);
    system.Insert(*record, entry, atSeconds < 0 ? kAppend : atSeconds);
    return *this;
}

float SequenceHandle::Duration() const {
    const TweenRecord* record = Record();
    return record ? record->sequenceDuration : 0.0f;
}

}  // namespace engine
