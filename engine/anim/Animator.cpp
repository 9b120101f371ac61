/*
 * Tracks which controller state an object is playing, how far into it the object is, and how far a
 * blend from the state before it has gone. Every request passes through Resolve, which turns a
 * hash into a list index or logs why it can't, and then either StartClip or CrossFade sets the
 * clips. Update moves the clips and the blend clock with one shared step. Clips hold indices
 * rather than pointers, and CurrentIndex and PreviousIndex check them against the controller's
 * list on each read, so a replaced or missing controller yields empty readings instead of a bad
 * lookup.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"

namespace engine {

namespace {

// The name getters return references, so their empty result needs storage that outlives the call.
const std::string kNoName;

// The 16 characters hold "0x", eight digits and the terminator, 11 in all.
std::string HashText(uint32_t hash) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", hash);
    return text;
}

}  // namespace

// Playing the state that is already current restarts it, whereas CrossFade leaves it alone. A
// failed lookup returns before any playback field changes.
void Animator::Play(uint32_t stateHash) {
    const int index = Resolve(stateHash, {}, "Play", std::nullopt);
    if (index >= 0) StartClip(index);
}

void Animator::Play(std::string_view stateName) {
    const int index = Resolve(HashStateName(stateName), stateName, "Play", std::nullopt);
    if (index >= 0) StartClip(index);
}

// Resolving here first lets a failure quote the name; the overload it forwards to knows only the
// hash.
void Animator::CrossFade(std::string_view stateName, float normalizedBlendTime, BlendBasis basis) {
    const int index = Resolve(HashStateName(stateName), stateName, "CrossFade", normalizedBlendTime);
    if (index >= 0) CrossFade(States()->HashAt(index), normalizedBlendTime, basis);
}

void Animator::CrossFade(uint32_t stateHash, float normalizedBlendTime, BlendBasis basis) {
    const int index = Resolve(stateHash, {}, "CrossFade", normalizedBlendTime);
    if (index < 0) return;
    const int current = CurrentIndex();
    if (index == current) return;
    if (current < 0) {
        StartClip(index);
        return;
    }
    // The chosen basis scales the blend: 0.25 from a state 1.2 seconds long gives 0.3 seconds.
    const int measured = basis == BlendBasis::TargetState ? index : current;
    const float seconds = normalizedBlendTime > 0 ? normalizedBlendTime * (*States())[measured].length : 0.0f;
    // Written as a negation so that NaN also lands here. Past this point the duration is finite
    // and above 0, which BlendProgress relies on when it divides.
    if (!(seconds > 0) || !std::isfinite(seconds)) {
        StartClip(index);
        return;
    }
    // The outgoing clip must be copied before _current is overwritten, and it keeps its time.
    // There is room for one previous state, so a cross-fade begun during another drops the oldest
    // clip at once.
    _previous = _current;
    _current = {index, 0};
    _blending = true;
    _blendElapsed = 0;
    _blendDuration = seconds;
}

bool Animator::HasState(uint32_t stateHash) const {
    const AnimatorStateList* states = States();
    return states && states->IndexOf(stateHash) >= 0;
}

uint32_t Animator::CurrentStateHash() const {
    const int index = CurrentIndex();
    return index >= 0 ? States()->HashAt(index) : 0;
}

const std::string& Animator::CurrentStateName() const {
    const int index = CurrentIndex();
    return index >= 0 ? (*States())[index].name : kNoName;
}

float Animator::NormalizedTime() const {
    const int index = CurrentIndex();
    return index >= 0 ? Normalized(_current, (*States())[index]) : 0.0f;
}

uint32_t Animator::PreviousStateHash() const {
    const int index = PreviousIndex();
    return index >= 0 ? States()->HashAt(index) : 0;
}

const std::string& Animator::PreviousStateName() const {
    const int index = PreviousIndex();
    return index >= 0 ? (*States())[index].name : kNoName;
}

float Animator::PreviousNormalizedTime() const {
    const int index = PreviousIndex();
    return index >= 0 ? Normalized(_previous, (*States())[index]) : 0.0f;
}

// _blendDuration is 0 outside a blend, so the early return also prevents a division by zero.
float Animator::BlendProgress() const {
    if (!IsInTransition()) return 1;
    return std::clamp(_blendElapsed / _blendDuration, 0.0f, 1.0f);
}

void Animator::OnEnable() { Restart(); }

void Animator::Update() {
    const AnimatorStateList* states = States();
    if (!states || states->Empty()) return;
    // A controller set (or swapped) after activation starts from its first state.
    if (_current.index < 0 || _current.index >= states->Count()) {
        Restart();
        // Returning here leaves the restarted clip at time 0 for this frame.
        return;
    }
    const float step = Time::DeltaTime() * std::max(speed, 0.0f);
    Advance(_current, (*states)[_current.index], step);
    if (!_blending) return;
    // The state being left keeps moving while it fades out. Its index is checked again because the
    // controller may now list fewer states.
    if (PreviousIndex() >= 0) Advance(_previous, (*states)[_previous.index], step);
    _blendElapsed += step;
    // A blend whose previous state is gone from the list ends early, leaving the current clip as
    // it is.
    if (_blendElapsed >= _blendDuration || PreviousIndex() < 0) {
        _blending = false;
        _previous = {};
    }
}

const AnimatorStateList* Animator::States() const {
    const AnimatorController* asset = controller.Get();
    return asset ? &asset->states : nullptr;
}

int Animator::CurrentIndex() const {
    const AnimatorStateList* states = States();
    return states && _current.index >= 0 && _current.index < states->Count() ? _current.index : -1;
}

// Requires _blending as well as a valid index, so a leftover clip is not reported once the blend
// is over.
int Animator::PreviousIndex() const {
    const AnimatorStateList* states = States();
    return states && _blending && _previous.index >= 0 && _previous.index < states->Count() ? _previous.index : -1;
}

int Animator::Resolve(uint32_t hash, std::string_view name, const char* call, std::optional<float> blend) {
    const AnimatorController* asset = controller.Get();
    if (asset) {
        const int index = asset->states.IndexOf(hash);
        if (index >= 0) return index;
    }
    // Only the failure builds text: a request that resolves allocates nothing.
    const std::string quoted = "\"" + std::string(name) + "\"";
    // Produces text such as CrossFade("Idle", 0.25), or the hash in place of the name when none
    // was given.
    std::string request = std::string(call) + "(" + (name.empty() ? HashText(hash) : quoted);
    if (blend) request += ", " + FormatFloat(*blend);
    request += ")";
    const std::string where = "Animator on '" + Owner().Name() + "': " + request + " is ignored: ";
    if (!asset) {
        Log::Error(where + "it has no controller; set its \"controller\" field");
        return -1;
    }
    const std::string which = asset->Path().empty() ? "its controller" : "controller '" + asset->Path() + "'";
    const std::string missing =
        name.empty() ? "no state with hash " + HashText(hash) : "no state " + quoted + " (hash " + HashText(hash) + ")";
    const std::string known = asset->states.Empty() ? "no states" : asset->states.Names();
    const std::string playing =
        HasCurrentState() ? "still playing \"" + CurrentStateName() + "\"" : "nothing is playing";
    Log::Error(where + which + " has " + missing + "; it has " + known + "; " + playing);
    return -1;
}

// An index of -1 is allowed and means nothing is playing.
void Animator::StartClip(int index) {
    _current = {index, 0};
    _previous = {};
    _blending = false;
    _blendElapsed = 0;
    _blendDuration = 0;
}

void Animator::Restart() {
    const AnimatorStateList* states = States();
    StartClip(states && !states->Empty() ? 0 : -1);
}

// With a length of 1.2, a clip at 1.1 moved by 0.3 reaches 1.4: looping wraps it to 0.2, not
// looping holds it at 1.2. The length is above 0 because AnimatorStateList::Add refuses anything
// else.
void Animator::Advance(Clip& clip, const AnimatorState& state, float seconds) {
    clip.time += seconds;
    if (state.loop)
        clip.time = std::fmod(clip.time, state.length);
    else
        clip.time = std::min(clip.time, state.length);
}

float Animator::Normalized(const Clip& clip, const AnimatorState& state) {
    return std::clamp(clip.time / state.length, 0.0f, 1.0f);
}

void Animator::Reflect(TypeBuilder<Animator>& t) {
    t.Field("controller", &Animator::controller).Field("speed", &Animator::speed).Range(0, 100);
}

}  // namespace engine

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<engine::Animator>;
