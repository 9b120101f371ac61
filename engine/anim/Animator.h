#pragma once
// Animator: plays the named states of an AnimatorController on its object. One state is
// current; a cross-fade blends from the state that was current (the previous state) into a
// new one over a blend time, and the renderer poses shapes from these readings: the current
// and previous state, the normalised time of each and the blend progress. Time advances in
// Update by the scaled frame time times `speed`.
//
// States are named by HashStateName (FNV-1a of the UTF-8 name): Animator::StringToHash("Idle")
// is 0x45AA17B3 on every build. A name or hash the controller does not list is an error in the
// log naming the object and the controller, and the animator keeps playing what it played.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateHash.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilderFwd.h"

namespace engine {

// Which state's clip length a normalised blend time is a fraction of.
enum class BlendBasis {
    CurrentState,  // the state being left
    TargetState,   // the state being entered
};

class Animator : public Behaviour {
public:
    Ref<AnimatorController> controller;
    // Multiplies the advance of clips and blends; below 0 it holds the pose.
    float speed = 1;

    static constexpr uint32_t StringToHash(std::string_view name) { return HashStateName(name); }

    // Jumps to the start of the state with no blend.
    void Play(uint32_t stateHash);
    void Play(std::string_view stateName);
    // Blends into the state over normalizedBlendTime x the length of the state `basis` names
    // (seconds; by default the state being left), starting the new state at its beginning.
    // Cross-fading to the current state (also one still being blended into) changes nothing;
    // with nothing current, or a blend time of 0, the state starts at once.
    void CrossFade(uint32_t stateHash, float normalizedBlendTime, BlendBasis basis = BlendBasis::CurrentState);
    void CrossFade(std::string_view stateName, float normalizedBlendTime,
                   BlendBasis basis = BlendBasis::CurrentState);

    bool HasState(uint32_t stateHash) const;
    // False before the controller is set or while it has no states.
    bool HasCurrentState() const { return CurrentIndex() >= 0; }
    // 0 and "" when there is no current state.
    uint32_t CurrentStateHash() const;
    const std::string& CurrentStateName() const;
    // Position in the current state's clip, 0..1: a looping state wraps, one that does not
    // loop stays at 1 once played through.
    float NormalizedTime() const;

    bool IsInTransition() const { return _blending && PreviousIndex() >= 0; }
    // The state being blended from: 0 and "" when not blending.
    uint32_t PreviousStateHash() const;
    const std::string& PreviousStateName() const;
    float PreviousNormalizedTime() const;
    // 0 at the start of a cross-fade, 1 when it is complete (and whenever none runs).
    float BlendProgress() const;
    // Seconds of the running cross-fade, 0 when none runs.
    float BlendDuration() const { return IsInTransition() ? _blendDuration : 0.0f; }

    static void Reflect(TypeBuilder<Animator>& t);

protected:
    // Each activation starts from the controller's first state: pooled objects come back fresh.
    void OnEnable() override;
    void Update() override;

private:
    struct Clip {
        int index = -1;  // into the controller's states
        float time = 0;  // seconds into the clip
    };

    const AnimatorStateList* States() const;
    int CurrentIndex() const;
    int PreviousIndex() const;
    // The state's index, or -1 after reporting why there is none.
    int Resolve(uint32_t hash, std::string_view name, const char* call, std::optional<float> blend);
    void StartClip(int index);
    void Restart();
    static void Advance(Clip& clip, const AnimatorState& state, float seconds);
    static float Normalized(const Clip& clip, const AnimatorState& state);

    Clip _current;
    Clip _previous;
    bool _blending = false;
    float _blendElapsed = 0;
    float _blendDuration = 0;
};

}  // namespace engine
