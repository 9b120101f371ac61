/*
 * Turns linear progress into eased progress by evaluating one formula per curve, and pairs each
 * curve with a text name. Evaluate switches on the curve and computes most of them in place, while
 * the bounce and flash families go through small helpers. The flash variants first reshape time
 * with a quadratic curve and then feed it to the shared triangle wave. No state is kept, so a
 * result depends on the arguments alone.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/reflect/FieldCodec.h"

namespace engine {

// A new curve needs an entry here, a case in Evaluate and a higher kEaseCount. Without the case it
// would ease as kDefault.
void ReflectEnum(EnumBuilder<Ease>& e) {
    e.Value("Unset", Ease::Unset).Value("Linear", Ease::Linear);
    e.Value("InSine", Ease::InSine).Value("OutSine", Ease::OutSine).Value("InOutSine", Ease::InOutSine);
    e.Value("InQuad", Ease::InQuad).Value("OutQuad", Ease::OutQuad).Value("InOutQuad", Ease::InOutQuad);
    e.Value("InCubic", Ease::InCubic).Value("OutCubic", Ease::OutCubic).Value("InOutCubic", Ease::InOutCubic);
    e.Value("InQuart", Ease::InQuart).Value("OutQuart", Ease::OutQuart).Value("InOutQuart", Ease::InOutQuart);
    e.Value("InQuint", Ease::InQuint).Value("OutQuint", Ease::OutQuint).Value("InOutQuint", Ease::InOutQuint);
    e.Value("InExpo", Ease::InExpo).Value("OutExpo", Ease::OutExpo).Value("InOutExpo", Ease::InOutExpo);
    e.Value("InCirc", Ease::InCirc).Value("OutCirc", Ease::OutCirc).Value("InOutCirc", Ease::InOutCirc);
    e.Value("InElastic", Ease::InElastic).Value("OutElastic", Ease::OutElastic);
    e.Value("InOutElastic", Ease::InOutElastic);
    e.Value("InBack", Ease::InBack).Value("OutBack", Ease::OutBack).Value("InOutBack", Ease::InOutBack);
    e.Value("InBounce", Ease::InBounce).Value("OutBounce", Ease::OutBounce).Value("InOutBounce", Ease::InOutBounce);
    e.Value("Flash", Ease::Flash).Value("InFlash", Ease::InFlash).Value("OutFlash", Ease::OutFlash);
    e.Value("InOutFlash", Ease::InOutFlash);
}

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi / 2;
constexpr float kTwoPi = kPi * 2;

float OutBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// The same bounce run backwards and upside down, so the small hops come first.
float InBounce(float t) { return 1 - OutBounce(1 - t); }

// Doubled time splits the curve at t = 0.5, where both halves give 0.5. For t = 0.75 the second
// half has t = 0.5 and returns 0.875.
float InOutQuad(float t) {
    t *= 2;
    if (t < 1) return 0.5f * t * t;
    t -= 1;
    return -0.5f * (t * (t - 2) - 1);
}

// 0 -> 1 -> 0 -> 1 ... over kFlashLegs straight legs.
float FlashWave(float t) {
    const float legs = float(Easing::kFlashLegs);
    const float x = t * legs;
    float leg = std::floor(x);
    if (leg >= legs) leg = legs - 1;  // t == 1 ends the last leg rather than starting another
    const float along = x - leg;
    // Even legs rise and odd legs fall. With three legs, t = 0.5 gives x = 1.5, halfway down leg
    // 1, so the result is 0.5.
    return int(leg) % 2 == 0 ? along : 1 - along;
}

}  // namespace

// The caller keeps t in [0, 1], as it is not clamped here: the circular curves take the root of 1
// - t * t, which is NaN beyond 1. Several cases overwrite t, which is a local copy.
float Easing::Evaluate(Ease ease, float t) {
    switch (ease) {
    // Recurses just once because kDefault is a real curve; setting kDefault to Unset would never
    // end.
    case Ease::Unset: return Evaluate(kDefault, t);
    case Ease::Linear: return t;

    case Ease::InSine: return 1 - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1);

    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2);
    case Ease::InOutQuad: return InOutQuad(t);

    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: t -= 1; return t * t * t + 1;
    // The in-out power curves double t, use the in curve at half height below 1, then shift t to
    // [-1, 0] for the second half. Here t = 0.75 becomes 1.5, then -0.5, and gives 0.5 * (-0.125 +
    // 2) = 0.9375.
    case Ease::InOutCubic:
        t *= 2;
        if (t < 1) return 0.5f * t * t * t;
        t -= 2;
        return 0.5f * (t * t * t + 2);

    case Ease::InQuart: return t * t * t * t;
    // An even power loses the sign of the shifted t, so the result is negated here, unlike in
    // OutCubic and OutQuint.
    case Ease::OutQuart: t -= 1; return -(t * t * t * t - 1);
    case Ease::InOutQuart:
        t *= 2;
        if (t < 1) return 0.5f * t * t * t * t;
        t -= 2;
        return -0.5f * (t * t * t * t - 2);

    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: t -= 1; return t * t * t * t * t + 1;
    case Ease::InOutQuint:
        t *= 2;
        if (t < 1) return 0.5f * t * t * t * t * t;
        t -= 2;
        return 0.5f * (t * t * t * t * t + 2);

    // The power is 1/1024 at t = 0, not 0, so the end is returned exactly. The other exponential
    // and elastic curves guard their ends for the same reason.
    case Ease::InExpo: return t == 0 ? 0.0f : std::pow(2.0f, 10 * (t - 1));
    case Ease::OutExpo: return t == 1 ? 1.0f : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
        if (t == 0) return 0;
        if (t == 1) return 1;
        t *= 2;
        if (t < 1) return 0.5f * std::pow(2.0f, 10 * (t - 1));
        return 0.5f * (2 - std::pow(2.0f, -10 * (t - 1)));

    case Ease::InCirc: return -(std::sqrt(1 - t * t) - 1);
    case Ease::OutCirc: t -= 1; return std::sqrt(1 - t * t);
    case Ease::InOutCirc:
        t *= 2;
        if (t < 1) return -0.5f * (std::sqrt(1 - t * t) - 1);
        t -= 2;
        return 0.5f * (std::sqrt(1 - t * t) + 1);

    case Ease::InElastic: {
        if (t == 0) return 0;
        if (t == 1) return 1;
        const float p = kElasticPeriod;
        // A quarter period of phase puts the sine at -1 when the shifted t reaches 0, so the curve
        // arrives at exactly full height.
        const float s = p / 4;
        t -= 1;
        return -(std::pow(2.0f, 10 * t) * std::sin((t - s) * kTwoPi / p));
    }
    case Ease::OutElastic: {
        if (t == 0) return 0;
        if (t == 1) return 1;
        const float p = kElasticPeriod;
        const float s = p / 4;
        return std::pow(2.0f, -10 * t) * std::sin((t - s) * kTwoPi / p) + 1;
    }
    case Ease::InOutElastic: {
        if (t == 0) return 0;
        if (t == 1) return 1;
        const float p = kElasticInOutPeriod;
        const float s = p / 4;
        t = t * 2 - 1;
        if (t < 0) return -0.5f * (std::pow(2.0f, 10 * t) * std::sin((t - s) * kTwoPi / p));
        return std::pow(2.0f, -10 * t) * std::sin((t - s) * kTwoPi / p) * 0.5f + 1;
    }

    case Ease::InBack: {
        const float s = kBackOvershoot;
        // Negative while t is below s / (s + 1), about 0.63: the value backs away before it moves
        // forward.
        return t * t * ((s + 1) * t - s);
    }
    case Ease::OutBack: {
        const float s = kBackOvershoot;
        t -= 1;
        return t * t * ((s + 1) * t + s) + 1;
    }
    case Ease::InOutBack: {
        // The halves meet at 0.5 whatever s is, because s cancels out where the doubled t is 1.
        const float s = kBackOvershoot * 1.525f;
        t *= 2;
        if (t < 1) return 0.5f * (t * t * ((s + 1) * t - s));
        t -= 2;
        return 0.5f * (t * t * ((s + 1) * t + s) + 2);
    }

    case Ease::InBounce: return InBounce(t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
        // Each half plays a whole bounce in half the time and at half the height.
        if (t < 0.5f) return InBounce(t * 2) * 0.5f;
        return OutBounce(t * 2 - 1) * 0.5f + 0.5f;

    case Ease::Flash: return FlashWave(t);
    case Ease::InFlash: return FlashWave(t * t);
    case Ease::OutFlash: return FlashWave(-t * (t - 2));
    case Ease::InOutFlash: return FlashWave(InOutQuad(t));
    }
    return Evaluate(kDefault, t);  // a number outside the list (bad saved data) eases as unset
}

}  // namespace engine
