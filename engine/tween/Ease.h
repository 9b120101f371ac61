#pragma once
// Ease: the easing curves a tween's progress runs through. The numbering is the one content
// files and designer fields use (0 = unset, which means the tween system's default curve).

#include <cstdint>

namespace engine {

template <class E>
class EnumBuilder;

enum class Ease : int32_t {
    Unset = 0,
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    Flash, InFlash, OutFlash, InOutFlash,
};

inline constexpr int kEaseCount = 36;

void ReflectEnum(EnumBuilder<Ease>& e);

struct Easing {
    // What Unset resolves to.
    static constexpr Ease kDefault = Ease::OutQuad;
    // Back overshoot, elastic period (in, out) and in-out period: the classic defaults.
    static constexpr float kBackOvershoot = 1.70158f;
    static constexpr float kElasticPeriod = 0.3f;
    static constexpr float kElasticInOutPeriod = 0.45f;
    // The flash curves run 0 -> 1 -> 0 -> 1: the value blinks between its two ends this many
    // times before it settles on the end value (odd, so it does settle there).
    static constexpr int kFlashLegs = 3;

    // Eased progress for t in [0, 1]. Every curve gives 0 at 0 and 1 at 1; elastic and back
    // leave [0, 1] in between. Unset is evaluated as kDefault. Flash is a triangle wave over
    // kFlashLegs legs; InFlash, OutFlash and InOutFlash run it on quad-in, quad-out and
    // quad-in-out time, so the blinking speeds up, slows down, or both.
    static float Evaluate(Ease ease, float t);
};

}  // namespace engine
