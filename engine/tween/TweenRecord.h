#pragma once
// TweenRecord: one pooled tween as the tween system stores it. Engine-internal: game code
// holds a TweenHandle, never a record (records are recycled as soon as a tween ends).

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Object.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/Ease.h"
#include "engine/tween/InplaceFunction.h"
#include "engine/tween/TweenModes.h"

namespace engine {

class SceneNode;

enum class TweenKind : uint8_t {
    Sequence,
    Callback,  // a sequence's callback: no value, no time
    Position,
    LocalPosition,
    PositionY,
    LocalPositionY,
    LocalScale,
    LocalScaleY,
    Rotation,        // quaternions, world
    LocalRotation,   // quaternions, local
    Euler,           // Euler angles interpolated as numbers, world
    LocalEuler,      // the same, local
    LocalAxisAdd,    // Euler angles added about the node's own axes
    LookAtYaw,       // quaternions, world, turning about world up only
    PathPosition,    // a node's world position along a path
    PathValue,       // a path point handed to a setter
    Value,           // a getter/setter pair
};

inline constexpr uint32_t kNoTween = 0xffffffffu;

struct SequenceEntry {
    uint32_t slot;
    float start;  // seconds into the sequence
};

struct TweenRecord {
    enum class State : uint8_t { Free, Alive, Dead };

    uint32_t slot = 0;        // its index in the pool, fixed
    uint32_t generation = 1;  // bumped when the tween dies, so handles to it go stale
    State state = State::Free;
    TweenKind kind = TweenKind::Value;
    bool hasTarget = false;
    bool started = false;  // start values captured
    bool paused = false;
    bool unscaled = false;
    bool relative = false;
    bool doneInCycle = false;  // nested: reached its end in the sequence's current cycle
    ObjectId target;
    uint32_t parent = kNoTween;  // the sequence holding it
    Ease ease = Ease::Unset;
    LoopType loopType = LoopType::Restart;
    int loops = 1;  // -1: forever
    float duration = 0;
    float delay = 0;
    double elapsed = 0;  // top-level: seconds since creation, delay included

    glm::vec4 from{0};
    glm::vec4 to{0};
    glm::vec4 change{0};
    glm::quat qFrom{1, 0, 0, 0};
    glm::quat qTo{1, 0, 0, 0};
    CatmullRomPath path;
    InplaceFunction<void(glm::vec4&)> getter;
    InplaceFunction<void(const glm::vec4&)> setter;
    InplaceFunction<void()> onComplete;

    // Sequences
    std::vector<SequenceEntry> children;
    float lastAppendStart = 0;  // where a Join goes
    float sequenceDuration = 0;
    int cycle = 0;              // current repetition
    double position = 0;        // time inside the current repetition, as last applied

    bool Infinite() const { return loops < 0; }
    // Play time after the delay, every repetition included; infinite for endless loops.
    double PlayDuration() const;
    // Delay plus play time: how long it occupies a sequence.
    double Span() const { return delay + PlayDuration(); }
    float CycleDuration() const { return kind == TweenKind::Sequence ? sequenceDuration : duration; }

    // Reads the start values from the target (node or getter). Not for sequences.
    void Capture(Object* target);
    // Sets the value at eased progress `eased`, after `increments` whole changes added by
    // incremental loops.
    void Apply(Object* target, int increments, float eased);
    // Sets the value at play time t (after the delay), repetitions included.
    void ApplyAtTime(Object* target, double t);
    // Sets the value at the end of repetition `repetition`.
    void ApplyCycleEnd(Object* target, int repetition);

    // Back to a free slot; vectors keep their capacity for the next user.
    void Reset();

private:
    void Write(Object* target, const glm::vec4& value);
    void ApplyProgress(Object* target, int repetition, float progress);
};

}  // namespace engine
