#pragma once
// Tween: the static facade over the current engine's TweenSystem (made on first use). A tween
// whose target is destroyed dies quietly, with no callback; tweens keep running on inactive
// targets until they end or are killed.
//
//   Tween::LocalMoveY(model, 0.3f, 1.5f).SetLoops(-1, LoopType::Yoyo);
//   Tween::LocalRotateEuler(model, {0, 360, 0}, 3, RotateMode::LocalAxisAdd)
//       .SetLoops(-1).SetEase(Ease::InOutSine);
//   Tween::To(group, [g = group] { return g->alpha; }, [g = group](float a) { g->alpha = a; }, 1.0f, 0.5f)
//       .SetUnscaled().OnComplete([] { ... });
//   Tween::Complete(rect, false);  // running slides jump to their end, callbacks skipped

#include <initializer_list>
#include <span>
#include <type_traits>
#include <utility>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/InplaceFunction.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenModes.h"
#include "engine/tween/TweenValue.h"

namespace engine {

class SceneNode;

template <class Getter>
using TweenValueOf = std::decay_t<std::invoke_result_t<Getter&>>;

struct Tween {
    // Node tweens; the target is the node's scene object. The start value is read when the
    // tween starts (after its delay), the end value is given.
    static TweenHandle Move(SceneNode& node, const glm::vec3& worldEnd, float duration);
    static TweenHandle LocalMove(SceneNode& node, const glm::vec3& localEnd, float duration);
    // Only the height changes; the other two coordinates are left to whatever moves them.
    static TweenHandle MoveY(SceneNode& node, float worldEnd, float duration);
    static TweenHandle LocalMoveY(SceneNode& node, float localEnd, float duration);
    static TweenHandle Scale(SceneNode& node, const glm::vec3& localEnd, float duration);
    static TweenHandle Scale(SceneNode& node, float uniformEnd, float duration);
    static TweenHandle ScaleY(SceneNode& node, float localEnd, float duration);
    // The shortest turn to a rotation.
    static TweenHandle Rotate(SceneNode& node, const glm::quat& worldEnd, float duration);
    static TweenHandle LocalRotate(SceneNode& node, const glm::quat& localEnd, float duration);
    // Rotation by Euler angles in degrees (engine order: z, then x, then y). With
    // FastBeyond360 the angles are interpolated as numbers, so 0 -> 720 turns twice; with
    // LocalAxisAdd they are added to the start rotation about the node's own axes (world and
    // local forms agree then).
    static TweenHandle RotateEuler(SceneNode& node, const glm::vec3& worldDegrees, float duration,
                                   RotateMode mode = RotateMode::Fast);
    static TweenHandle LocalRotateEuler(SceneNode& node, const glm::vec3& localDegrees, float duration,
                                        RotateMode mode = RotateMode::Fast);
    // Turns about world up until the node's heading faces the point; pitch and roll are kept.
    static TweenHandle LookAt(SceneNode& node, const glm::vec3& worldPoint, float duration);
    // The node's world position along a Catmull-Rom curve through the points (10 samples per
    // segment). Progress is by distance along the curve, so the speed is even over segments of
    // any length and only the ease shapes it (an in-quad flight accelerates smoothly all the
    // way). The node is put on the first point when the tween starts.
    static TweenHandle Path(SceneNode& node, std::span<const glm::vec3> worldPoints, float duration);
    static TweenHandle Path(SceneNode& node, std::initializer_list<glm::vec3> worldPoints, float duration);
    // The same curve handed to a setter (for things that are not nodes).
    template <class Setter>
    static TweenHandle Path(Ref<Object> target, Setter setter, std::span<const glm::vec3> points, float duration) {
        InplaceFunction<void(const glm::vec4&)> set;
        set.Assign([s = std::move(setter)](const glm::vec4& v) mutable { s(glm::vec3(v)); });
        return MakePath(target, std::move(set), points, duration);
    }

    // Any value (float, int, glm::vec2, glm::vec3, Color) read by getter and written by setter,
    // from its value when the tween starts to `end`. Int tweens round to the nearest whole
    // number. The setter is only called while the target is alive.
    template <class Getter, class Setter>
    static TweenHandle To(Ref<Object> target, Getter getter, Setter setter, TweenValueOf<Getter> end,
                          float duration) {
        using Traits = TweenValueTraits<TweenValueOf<Getter>>;
        InplaceFunction<void(glm::vec4&)> get;
        get.Assign([g = std::move(getter)](glm::vec4& out) mutable { out = Traits::ToVec4(g()); });
        InplaceFunction<void(const glm::vec4&)> set;
        set.Assign([s = std::move(setter)](const glm::vec4& v) mutable { s(Traits::FromVec4(v)); });
        return MakeValue(target, std::move(get), std::move(set), Traits::ToVec4(end), duration);
    }

    // An empty sequence, without a target unless given one by SetTarget.
    static SequenceHandle Sequence();

    // Per target. Kill ends the target's tweens where they are (or, with complete, as
    // Complete does); Complete sets their end values at once and ends them, running their
    // completion callbacks unless asked not to. Tweens of other targets are untouched. Return
    // how many tweens were affected.
    static int Kill(const Object& target, bool complete = false);
    static int Kill(const SceneNode& node, bool complete = false);
    static int Complete(const Object& target, bool withCallbacks = true);
    static int Complete(const SceneNode& node, bool withCallbacks = true);
    static bool IsTweening(const Object& target);
    static bool IsTweening(const SceneNode& node);
    static int KillAll(bool complete = false);

private:
    static TweenHandle MakeValue(Ref<Object> target, InplaceFunction<void(glm::vec4&)> getter,
                                 InplaceFunction<void(const glm::vec4&)> setter, const glm::vec4& end,
                                 float duration);
    static TweenHandle MakePath(Ref<Object> target, InplaceFunction<void(const glm::vec4&)> setter,
                                std::span<const glm::vec3> points, float duration);
};

}  // namespace engine
