/*
 * Creates tweens and controls them by target. Each factory asks the current tween system for a
 * record of one kind, fills in its duration and end value, path or callbacks, and returns the
 * handle. Start values are not read here. The kill, complete and query calls look the system up
 * with Find instead and report 0 or false when there is none.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/Rotation.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

namespace {

// Returns the record so that the caller can fill in the fields its kind needs, while the handle
// comes back through the out parameter. A negative duration becomes 0.
TweenRecord& Make(TweenKind kind, ObjectId target, float duration, TweenHandle& handle) {
    TweenRecord& record = TweenSystem::Current().Create(kind, target, handle);
    record.duration = std::max(0.0f, duration);
    return record;
}

// Every end value that is not a rotation quaternion travels in the one vec4 `to`. Vectors leave w
// at 0, and single-axis tweens put their number in x.
TweenHandle NodeTween(TweenKind kind, SceneNode& node, const glm::vec4& end, float duration) {
    TweenHandle handle;
    Make(kind, node.Owner().Id(), duration, handle).to = end;
    return handle;
}

// Quaternion ends have their own field, qTo, so the kind passed must be one that reads it.
TweenHandle QuatTween(TweenKind kind, SceneNode& node, const glm::quat& end, float duration) {
    TweenHandle handle;
    Make(kind, node.Owner().Id(), duration, handle).qTo = end;
    return handle;
}

// The mode decides how the angles are stored, and with that the kind of tween. `local` matters for
// the two fast modes; LocalAxisAdd has a single kind for both callers.
TweenHandle EulerTween(bool local, SceneNode& node, const glm::vec3& degrees, float duration, RotateMode mode) {
    switch (mode) {
    case RotateMode::Fast:
        // A quaternion holds an orientation and not a number of turns, so an end of 360 degrees is
        // the same as 0 here.
        return QuatTween(local ? TweenKind::LocalRotation : TweenKind::Rotation, node, QuaternionFromEuler(degrees),
                         duration);
    case RotateMode::FastBeyond360:
        // Keeping the degrees as plain numbers preserves whole turns, so 720 stays distinct from
        // 0.
        return NodeTween(local ? TweenKind::LocalEuler : TweenKind::Euler, node, glm::vec4(degrees, 0), duration);
    case RotateMode::LocalAxisAdd: break;
    }
    return NodeTween(TweenKind::LocalAxisAdd, node, glm::vec4(degrees, 0), duration);
}

}  // namespace

TweenHandle Tween::Move(SceneNode& node, const glm::vec3& worldEnd, float duration) {
    return NodeTween(TweenKind::Position, node, glm::vec4(worldEnd, 0), duration);
}

TweenHandle Tween::LocalMove(SceneNode& node, const glm::vec3& localEnd, float duration) {
    return NodeTween(TweenKind::LocalPosition, node, glm::vec4(localEnd, 0), duration);
}

TweenHandle Tween::MoveY(SceneNode& node, float worldEnd, float duration) {
    // The height goes in x, not y: the kind names the axis and `to` carries just the number.
    return NodeTween(TweenKind::PositionY, node, glm::vec4(worldEnd, 0, 0, 0), duration);
}

TweenHandle Tween::LocalMoveY(SceneNode& node, float localEnd, float duration) {
    return NodeTween(TweenKind::LocalPositionY, node, glm::vec4(localEnd, 0, 0, 0), duration);
}

TweenHandle Tween::Scale(SceneNode& node, const glm::vec3& localEnd, float duration) {
    return NodeTween(TweenKind::LocalScale, node, glm::vec4(localEnd, 0), duration);
}

TweenHandle Tween::Scale(SceneNode& node, float uniformEnd, float duration) {
    return Scale(node, glm::vec3(uniformEnd), duration);
}

TweenHandle Tween::ScaleY(SceneNode& node, float localEnd, float duration) {
    return NodeTween(TweenKind::LocalScaleY, node, glm::vec4(localEnd, 0, 0, 0), duration);
}

TweenHandle Tween::Rotate(SceneNode& node, const glm::quat& worldEnd, float duration) {
    return QuatTween(TweenKind::Rotation, node, worldEnd, duration);
}

TweenHandle Tween::LocalRotate(SceneNode& node, const glm::quat& localEnd, float duration) {
    return QuatTween(TweenKind::LocalRotation, node, localEnd, duration);
}

TweenHandle Tween::RotateEuler(SceneNode& node, const glm::vec3& worldDegrees, float duration, RotateMode mode) {
    return EulerTween(false, node, worldDegrees, duration, mode);
}

TweenHandle Tween::LocalRotateEuler(SceneNode& node, const glm::vec3& localDegrees, float duration, RotateMode mode) {
    return EulerTween(true, node, localDegrees, duration, mode);
}

TweenHandle Tween::LookAt(SceneNode& node, const glm::vec3& worldPoint, float duration) {
    // Stores the point itself rather than an angle, so no direction is worked out at this stage.
    return NodeTween(TweenKind::LookAtYaw, node, glm::vec4(worldPoint, 0), duration);
}

TweenHandle Tween::Path(SceneNode& node, std::span<const glm::vec3> worldPoints, float duration) {
    TweenHandle handle;
    // Build copies the points into the record, so the span needs to stay valid for this call
    // alone.
    Make(TweenKind::PathPosition, node.Owner().Id(), duration, handle).path.Build(worldPoints);
    return handle;
}

TweenHandle Tween::Path(SceneNode& node, std::initializer_list<glm::vec3> worldPoints, float duration) {
    // The list's backing array outlives this call, which is enough because the points are copied.
    return Path(node, std::span<const glm::vec3>(worldPoints.begin(), worldPoints.size()), duration);
}

// The curve's points arrive as vec3, but the setter receives a vec4. No getter is stored, as the
// path supplies its own start.
TweenHandle Tween::MakePath(Ref<Object> target, InplaceFunction<void(const glm::vec4&)> setter,
                            std::span<const glm::vec3> points, float duration) {
    TweenHandle handle;
    TweenRecord& record = Make(TweenKind::PathValue, target.Id(), duration, handle);
    record.path.Build(points);
    record.setter = std::move(setter);
    return handle;
}

// The getter writes the current value into the vec4 it is given, and the setter receives the
// values to apply. Smaller types have to be packed into the vec4 by the caller's two functions.
TweenHandle Tween::MakeValue(Ref<Object> target, InplaceFunction<void(glm::vec4&)> getter,
                             InplaceFunction<void(const glm::vec4&)> setter, const glm::vec4& end, float duration) {
    TweenHandle handle;
    TweenRecord& record = Make(TweenKind::Value, target.Id(), duration, handle);
    record.getter = std::move(getter);
    record.setter = std::move(setter);
    record.to = end;
    return handle;
}

SequenceHandle Tween::Sequence() { return TweenSystem::Current().CreateSequence(); }

// Returns the count the system reports, or 0 when no system exists.
int Tween::Kill(const Object& target, bool complete) {
    TweenSystem* system = TweenSystem::Find();
    return system ? system->Kill(target.Id(), complete) : 0;
}

// Tweens are keyed by the owning object's id, not by node. This therefore reaches moves, turns and
// scales of the node alike, and also value and path tweens made with that object as their target.
int Tween::Kill(const SceneNode& node, bool complete) { return Kill(node.Owner(), complete); }

int Tween::Complete(const Object& target, bool withCallbacks) {
    TweenSystem* system = TweenSystem::Find();
    return system ? system->Complete(target.Id(), withCallbacks) : 0;
}

int Tween::Complete(const SceneNode& node, bool withCallbacks) { return Complete(node.Owner(), withCallbacks); }

// Takes the same id as Kill, so it answers for the whole object and not for one property.
bool Tween::IsTweening(const Object& target) {
    const TweenSystem* system = TweenSystem::Find();
    return system && system->IsTweening(target.Id());
}

bool Tween::IsTweening(const SceneNode& node) { return IsTweening(node.Owner()); }

int Tween::KillAll(bool complete) {
    TweenSystem* system = TweenSystem::Find();
    return system ? system->KillAll(complete) : 0;
}

}  // namespace engine
