#pragma once
// TweenHandle: what game code keeps of a running tween. Tweens are owned and recycled by the
// tween system; the handle carries a generation, so once its tween has ended (completed,
// killed, or its target destroyed) every query reads "not active" and every call does nothing,
// even after the slot was given to a new tween. Settings return the handle for chaining:
//
//   Tween::LocalMoveY(coin, 0.3f, 1.5f).SetLoops(-1, LoopType::Yoyo);
//   Tween::Move(node, goal, 0.5f).SetEase(Ease::OutBack).OnComplete([this] { Arrive(); });
//
// Settings take effect when the tween first advances, so set them in the creating call.

#include <cstdint>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/InplaceFunction.h"
#include "engine/tween/TweenModes.h"

namespace engine {

struct TweenRecord;

class TweenHandle {
public:
    TweenHandle() = default;

    // Alive: not yet completed or killed, and its target (if it has one) not destroyed.
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;

    // Ends the tween where it is; with complete, as Complete() would (callback included).
    void Kill(bool complete = false);
    // Jumps to the end value at once (for an endless loop: the end of the current repetition)
    // and ends the tween, running its completion callback unless asked not to.
    void Complete(bool withCallbacks = true);
    void Pause();
    void Play();

    // Unset means the default curve (out-quad); sequences run linear unless given one.
    TweenHandle& SetEase(Ease ease);
    // Seconds of waiting before the first repetition; start values are read when it ends.
    TweenHandle& SetDelay(float seconds);
    // How many times it plays (1 = once); -1 repeats forever.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Advance on real time, so that the tween runs while the game clock is stopped.
    TweenHandle& SetUnscaled(bool unscaled = true);
    // The end value is an offset from the start value (numeric tweens only).
    TweenHandle& SetRelative(bool relative = true);
    // The object per-target calls find it by; a tween dies quietly with its target.
    TweenHandle& SetTarget(Ref<Object> target);
    // Runs once when the tween completes (by time or by Complete), never when it is killed or
    // its target dies. Inside a sequence: each time the sequence's forward play passes its end.
    template <class F>
    TweenHandle& OnComplete(F&& callback) {
        InplaceFunction<void()> fn;
        fn.Assign(std::forward<F>(callback));
        return SetOnComplete(std::move(fn));
    }

    friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

protected:
    friend class TweenSystem;
    static constexpr uint32_t kNone = 0xffffffffu;

    TweenHandle(uint32_t slot, uint32_t generation) : _slot(slot), _generation(generation) {}
    // The record while the tween is alive, else null.
    TweenRecord* Record() const;
    TweenHandle& SetOnComplete(InplaceFunction<void()> callback);

    uint32_t _slot = kNone;
    uint32_t _generation = 0;
};

}  // namespace engine
