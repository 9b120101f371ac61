#pragma once
// SequenceHandle: a tween made of tweens placed on one timeline. Tweens are appended one after
// another, joined to the previous append or inserted at a time; intervals and callbacks take
// places on the timeline too. The whole sequence loops, eases and completes as one tween: it
// owns the tweens put in it (control them through the sequence) and dies quietly when any of
// their targets is destroyed.
//
//   auto pulse = Tween::Sequence();
//   pulse.Append(Tween::Scale(node, 1.1f, 0.5f)).Append(Tween::Scale(node, 1.0f, 0.5f));
//   pulse.SetLoops(-1);
//
// Build it in the call that creates it: it starts playing at the next tween update.
// A tween inside starts (reads its start value) when the timeline reaches it; a restart loop
// first puts every started tween back to its start value, last one first.

#include "engine/tween/TweenHandle.h"

namespace engine {

class SequenceHandle : public TweenHandle {
public:
    SequenceHandle() = default;

    SequenceHandle& Append(TweenHandle tween);
    // Starts with the tween appended last.
    SequenceHandle& Join(TweenHandle tween);
    SequenceHandle& Insert(float atSeconds, TweenHandle tween);
    SequenceHandle& AppendInterval(float seconds);
    // Callbacks run when the forward play reaches their place.
    template <class F>
    SequenceHandle& AppendCallback(F&& callback) {
        InplaceFunction<void()> fn;
        fn.Assign(std::forward<F>(callback));
        return AddCallback(-1, std::move(fn));
    }
    template <class F>
    SequenceHandle& InsertCallback(float atSeconds, F&& callback) {
        InplaceFunction<void()> fn;
        fn.Assign(std::forward<F>(callback));
        return AddCallback(atSeconds, std::move(fn));
    }

    // The length of one repetition.
    float Duration() const;

private:
    friend class TweenSystem;
    explicit SequenceHandle(TweenHandle handle) : TweenHandle(handle) {}
    // A negative time appends.
    SequenceHandle& AddCallback(float atSeconds, InplaceFunction<void()> callback);
};

}  // namespace engine
