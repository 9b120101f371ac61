/*
 * Stores a controller's states beside a parallel list of their name hashes, and converts that list
 * to and from JSON. Check holds the rules for a new state; Add applies them before storing, and
 * Read calls Check itself to learn which field to blame. States enter through Add alone, so users
 * of the list can count on positive finite lengths and unique hashes.
 */
#include "engine/anim/AnimatorController.h"

#include <cmath>

#include "engine/reflect/Reflect.h"

namespace engine {

std::optional<AnimatorStateList::Problem> AnimatorStateList::Check(const AnimatorState& state) const {
    if (state.name.empty()) return Problem{"name", "every state needs a non-empty name"};
    // The negated comparison also rejects NaN, which would pass a plain "length <= 0" test.
    if (!(state.length > 0) || !std::isfinite(state.length))
        return Problem{"length", "the length of state \"" + state.name + "\" must be a number of seconds above 0"};
    const uint32_t hash = HashStateName(state.name);
    for (size_t i = 0; i < _states.size(); ++i) {
        // Equal names have equal hashes, so names are compared first; otherwise a duplicate would
        // be reported as a hash clash.
        if (_states[i].name == state.name) return Problem{"name", "state \"" + state.name + "\" is listed twice"};
        if (_hashes[i] == hash)
            return Problem{"name", "state \"" + state.name + "\" has the same hash as \"" + _states[i].name +
                                       "\"; rename one of them"};
    }
    return std::nullopt;
}

bool AnimatorStateList::Add(AnimatorState state) {
    if (Check(state)) return false;
    // The hash has to be taken before the state is moved from. Both vectors grow together, so one
    // index serves both.
    _hashes.push_back(HashStateName(state.name));
    _states.push_back(std::move(state));
    return true;
}

// At most one entry can match, since Check refuses a second state with the same hash.
int AnimatorStateList::IndexOf(uint32_t hash) const {
    for (size_t i = 0; i < _hashes.size(); ++i)
        if (_hashes[i] == hash) return int(i);
    return -1;
}

std::string AnimatorStateList::Names() const {
    std::string names;
    for (const AnimatorState& state : _states) names += (names.empty() ? "" : ", ") + state.name;
    return names;
}

void FieldCodec<AnimatorStateList>::Read(const nlohmann::json& j, AnimatorStateList& out, ReadContext& c) {
    if (!j.is_array()) c.Fail("expected an array of states, got " + JsonKindName(j));
    if (j.empty()) c.Fail("a controller needs at least one state");
    // Built in a local and moved into `out` after the last element, so `out` is untouched while
    // states are still being read.
    AnimatorStateList read;
    for (size_t i = 0; i < j.size(); ++i) {
        PathScope element(c, "[" + std::to_string(i) + "]");
        AnimatorState state;
        FieldCodec<AnimatorState>::Read(j[i], state, c);
        // Each state is checked against those before it, so of two clashing states the later one
        // is blamed, with the path going down to its field.
        if (auto problem = read.Check(state)) {
            PathScope field(c, problem->field);
            c.Fail(problem->message);
        }
        read.Add(std::move(state));
    }
    out = std::move(read);
}

nlohmann::json FieldCodec<AnimatorStateList>::Write(const AnimatorStateList& v, WriteContext& c) {
    nlohmann::json out = nlohmann::json::array();
    for (int i = 0; i < v.Count(); ++i) out.push_back(FieldCodec<AnimatorState>::Write(v[i], c));
    return out;
}

void AnimatorState::Reflect(TypeBuilder<AnimatorState>& t) {
    t.Field("name", &AnimatorState::name)
        .Field("length", &AnimatorState::length)
        .Field("loop", &AnimatorState::loop);
}

void AnimatorController::Reflect(TypeBuilder<AnimatorController>& t) {
    t.Field("states", &AnimatorController::states);
}

}  // namespace engine

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<engine::AnimatorState>;
template struct engine::EmittedTypes<engine::AnimatorController>;
