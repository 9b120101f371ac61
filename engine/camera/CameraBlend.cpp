/*
 * Turns the seconds elapsed into an eased weight from 0 to 1. Cuts return before the division, so
 * a time of 0 never divides; halfway, EaseIn gives 0.25 and EaseOut 0.75.
 */
#include "engine/camera/CameraBlend.h"

#include <algorithm>

namespace engine {

float CameraBlend::Weight(float elapsed) const {
    if (IsCut()) return 1;
    const float t = std::clamp(elapsed / time, 0.0f, 1.0f);
    switch (curve) {
        case BlendCurve::Cut: return 1;
        case BlendCurve::Linear: return t;
        case BlendCurve::EaseIn: return t * t;
        case BlendCurve::EaseOut: return 1 - (1 - t) * (1 - t);
        case BlendCurve::EaseInOut: return t * t * (3 - 2 * t);
    }
    return t;
}

}  // namespace engine
