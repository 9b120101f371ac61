/*
 * Turns a play time into a value for one pooled tween and writes it to a scene node or a setter.
 * Capture has to run first for kinds that read a start, since it fills the vectors or quaternions
 * that Apply blends. A time then passes through ApplyAtTime, which picks repetition and fraction,
 * and ApplyProgress, which settles direction and easing, to Apply, which hands plain numbers on to
 * Write. Sequences and callbacks carry no value, so applying them changes nothing.
 */
#include "engine/tween/TweenRecord.h"

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Mathf.h"
#include "engine/core/SaturatingCast.h"
#include "engine/core/Rotation.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {

// Unchecked cast: call it only for kinds whose target is a live SceneObject.
SceneNode& NodeOf(Object* target) { return static_cast<SceneObject*>(target)->Node(); }

// Scales the angle about a fixed axis, so 30 degrees taken 3 times is 90. A near-zero turn has no
// dependable axis and gives the identity.
glm::quat Power(const glm::quat& q, int times) {
    const float angle = glm::angle(q);
    if (angle < 1e-6f) return glm::quat(1, 0, 0, 0);
    return glm::angleAxis(angle * float(times), glm::axis(q));
}

glm::vec4 Vec(const glm::vec3& v) { return glm::vec4(v, 0); }

// Kinds blended as from + change * progress; for the others `relative` has no effect.
bool IsNumeric(TweenKind kind) {
    switch (kind) {
    case TweenKind::Position:
    case TweenKind::LocalPosition:
    case TweenKind::PositionY:
    case TweenKind::LocalPositionY:
    case TweenKind::LocalScale:
    case TweenKind::LocalScaleY:
    case TweenKind::Euler:
    case TweenKind::LocalEuler:
    case TweenKind::Value: return true;
    default: return false;
    }
}

}  // namespace

double TweenRecord::PlayDuration() const {
    // An endless tween has negative loops, which would make the product below negative.
    if (Infinite()) return std::numeric_limits<double>::infinity();
    return double(CycleDuration()) * loops;
}

void TweenRecord::Capture(Object* target) {
    switch (kind) {
    case TweenKind::Sequence:
    case TweenKind::Callback:
    case TweenKind::PathPosition:
    case TweenKind::PathValue: break;
    case TweenKind::Position: from = Vec(NodeOf(target).Position()); break;
    case TweenKind::LocalPosition: from = Vec(NodeOf(target).LocalPosition()); break;
    // Height-only kinds keep their one number in x, and Write reads it back from there.
    case TweenKind::PositionY: from.x = NodeOf(target).Position().y; break;
    case TweenKind::LocalPositionY: from.x = NodeOf(target).LocalPosition().y; break;
    case TweenKind::LocalScale: from = Vec(NodeOf(target).LocalScale()); break;
    case TweenKind::LocalScaleY: from.x = NodeOf(target).LocalScale().y; break;
    case TweenKind::Euler: from = Vec(NodeOf(target).EulerAngles()); break;
    case TweenKind::LocalEuler: from = Vec(NodeOf(target).LocalEulerAngles()); break;
    case TweenKind::Rotation: qFrom = NodeOf(target).Rotation(); break;
    case TweenKind::LocalRotation:
    case TweenKind::LocalAxisAdd: qFrom = NodeOf(target).LocalRotation(); break;
    case TweenKind::LookAtYaw: {
        SceneNode& node = NodeOf(target);
        qFrom = node.Rotation();
        // Here `to` holds the world point to face, not an end value.
        qTo = YawToward(qFrom, node.Position(), glm::vec3(to));
        break;
    }
    case TweenKind::Value: getter(from); break;
    }
    if (IsNumeric(kind)) {
        // The offset becomes an absolute end: start 2 and offset 3 give to = 5, change = 3.
        if (relative) to += from;
        change = to - from;
    }
    started = true;
}

void TweenRecord::ApplyAtTime(Object* target, double t) {
    const double cycleTime = CycleDuration();
    // Avoids dividing by zero; a finite tween lands on the end of its last repetition.
    if (cycleTime <= 0) {
        ApplyCycleEnd(target, Infinite() ? 0 : loops - 1);
        return;
    }
    const double cycles = t / cycleTime;
    double repetition = std::floor(cycles);
    double fraction = cycles - repetition;
    // With 3 loops of 0.5 s, t = 1.25 is repetition 2 at fraction 0.5. At t = 1.5 the floor gives
    // 3, which is pulled back to the end of repetition 2.
    if (!Infinite() && repetition >= loops) {
        repetition = loops - 1;
        fraction = 1;
    }
    ApplyProgress(target, SaturatingCast<int>(repetition), float(fraction));
}

void TweenRecord::ApplyCycleEnd(Object* target, int repetition) { ApplyProgress(target, repetition, 1); }

void TweenRecord::ApplyProgress(Object* target, int repetition, float progress) {
    // Odd yoyo repetitions run in reverse, so progress 1 there means the start value, and a yoyo
    // with 2 loops finishes where it began.
    const bool backward = loopType == LoopType::Yoyo && repetition % 2 == 1;
    const float local = backward ? 1 - progress : progress;
    // The ends are exact whatever rounding the curve has.
    const float eased = local >= 1 ? 1.0f : local <= 0 ? 0.0f : Easing::Evaluate(ease, local);
    Apply(target, loopType == LoopType::Incremental ? repetition : 0, eased);
}

void TweenRecord::Apply(Object* target, int increments, float eased) {
    switch (kind) {
    case TweenKind::Sequence:
    case TweenKind::Callback: return;
    case TweenKind::Rotation:
    case TweenKind::LocalRotation:
    case TweenKind::LookAtYaw: {
        glm::quat q = glm::slerp(qFrom, qTo, eased);
        // Multiplying on the left continues the turn without a jump: one increment at eased 0
        // gives qTo, where the previous repetition ended.
        if (increments != 0) q = Power(qTo * glm::inverse(qFrom), increments) * q;
        if (kind == TweenKind::LocalRotation)
            NodeOf(target).SetLocalRotation(glm::normalize(q));
        else
            NodeOf(target).SetRotation(glm::normalize(q));
        return;
    }
    case TweenKind::LocalAxisAdd:
        // Angles are scaled before conversion, so 360 at eased 0.5 is a half turn rather than
        // nothing. Multiplying on the right turns about the node's own axes.
        NodeOf(target).SetLocalRotation(qFrom * QuaternionFromEuler(glm::vec3(to) * (float(increments) + eased)));
        return;
    case TweenKind::PathPosition:
    case TweenKind::PathValue: {
        // AtDistance holds the ends, so an ease that overshoots does not leave the path.
        glm::vec3 point = path.AtDistance(eased);
        // Each repetition shifts the curve by last point minus first. The count check keeps an
        // empty path from being indexed.
        if (increments != 0 && path.PointCount() > 0)
            point += (path.Point(path.PointCount() - 1) - path.Point(0)) * float(increments);
        if (kind == TweenKind::PathPosition)
            NodeOf(target).SetPosition(point);
        else
            setter(Vec(point));
        return;
    }
    // With from 2, change 3, one increment and eased 0.5 this writes 6.5.
    default: Write(target, from + change * (float(increments) + eased)); return;
    }
}

void TweenRecord::Write(Object* target, const glm::vec4& value) {
    // Handled before NodeOf, as a value tween's target need not be a scene object.
    if (kind == TweenKind::Value) {
        setter(value);
        return;
    }
    SceneNode& node = NodeOf(target);
    switch (kind) {
    case TweenKind::Position: node.SetPosition(glm::vec3(value)); break;
    case TweenKind::LocalPosition: node.SetLocalPosition(glm::vec3(value)); break;
    case TweenKind::PositionY: {
        // Read afresh on each write so that x and z keep whatever else has moved them.
        glm::vec3 p = node.Position();
        p.y = value.x;
        node.SetPosition(p);
        break;
    }
    case TweenKind::LocalPositionY: {
        glm::vec3 p = node.LocalPosition();
        p.y = value.x;
        node.SetLocalPosition(p);
        break;
    }
    case TweenKind::LocalScale: node.SetLocalScale(glm::vec3(value)); break;
    case TweenKind::LocalScaleY: {
        glm::vec3 s = node.LocalScale();
        s.y = value.x;
        node.SetLocalScale(s);
        break;
    }
    case TweenKind::Euler: node.SetRotation(QuaternionFromEuler(glm::vec3(value))); break;
    case TweenKind::LocalEuler: node.SetLocalRotation(QuaternionFromEuler(glm::vec3(value))); break;
    default: break;
    }
}

// Leaves slot and generation alone: handles to the earlier tween must still fail to match.
void TweenRecord::Reset() {
    state = State::Free;
    kind = TweenKind::Value;
    hasTarget = started = paused = unscaled = relative = doneInCycle = false;
    target = {};
    parent = kNoTween;
    ease = Ease::Unset;
    loopType = LoopType::Restart;
    loops = 1;
    duration = delay = 0;
    elapsed = 0;
    from = to = change = glm::vec4(0);
    qFrom = qTo = glm::quat(1, 0, 0, 0);
    path.Clear();
    getter.Reset();
    setter.Reset();
    onComplete.Reset();
    children.clear();
    lastAppendStart = sequenceDuration = 0;
    cycle = 0;
    position = 0;
}

}  // namespace engine
