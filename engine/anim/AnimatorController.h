#pragma once
// AnimatorController: the designer data behind an Animator, a data asset listing its named
// states in order, each with the length of its clip and whether it loops. The first state is
// where an animator starts. Content:
//   { "type": "AnimatorController",
//     "states": [ { "name": "Idle", "length": 1.2 }, { "name": "Death", "length": 0.8, "loop": false } ] }
// The list is checked while it is read: every state needs a name and a length above 0, and
// no two names may be equal or share a hash.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/StateHash.h"
#include "engine/core/Asset.h"
#include "engine/reflect/Reflect.h"

namespace engine {

struct AnimatorState {
    std::string name;
    float length = 1;  // seconds of one pass of the clip
    bool loop = true;  // a state that does not loop holds its last pose

    static void Reflect(TypeBuilder<AnimatorState>& t);
};

// The states of a controller with their name hashes, which it keeps in step with the names.
class AnimatorStateList {
public:
    struct Problem {
        std::string field;  // the state's field at fault
        std::string message;
    };

    // What is wrong with adding `state`, if anything.
    std::optional<Problem> Check(const AnimatorState& state) const;
    // False, leaving the list as it was, when Check finds a problem.
    bool Add(AnimatorState state);

    int Count() const { return int(_states.size()); }
    bool Empty() const { return _states.empty(); }
    const AnimatorState& operator[](int index) const { return _states[size_t(index)]; }
    uint32_t HashAt(int index) const { return _hashes[size_t(index)]; }
    // -1 when no state has the hash.
    int IndexOf(uint32_t hash) const;
    // "Idle, Move, Attack" for messages.
    std::string Names() const;

private:
    std::vector<AnimatorState> _states;
    std::vector<uint32_t> _hashes;
};

template <>
struct FieldCodec<AnimatorStateList> {
    static void Read(const nlohmann::json& j, AnimatorStateList& out, ReadContext& c);
    static nlohmann::json Write(const AnimatorStateList& v, WriteContext& c);
    static void Copy(const AnimatorStateList& from, AnimatorStateList& to, const RefRemap&) { to = from; }
};

class AnimatorController : public Asset {
public:
    AnimatorStateList states;

    static void Reflect(TypeBuilder<AnimatorController>& t);
};

}  // namespace engine
