/*
 * Maps the time since a camera blend began to a weight that goes from 0 to 1 along the chosen
 * curve, and lists the blend types' fields for reflection.
 */
#include "engine/camera/CameraBlend.h"

#include <algorithm>

#include "engine/reflect/Reflect.h"

namespace engine {

float CameraBlend::Weight(float elapsed) const {
    // Cuts leave here, before the division by time.
    if (IsCut()) return 1;
    // Clamping holds the weight at 1 once the blend's time has passed.
    const float t = std::clamp(elapsed / time, 0.0f, 1.0f);
    switch (curve) {
        case BlendCurve::Cut: return 1;
        case BlendCurve::Linear: return t;
        case BlendCurve::EaseIn: return t * t;
        case BlendCurve::EaseOut: return 1 - (1 - t) * (1 - t);
        // Slow at both ends: t = 0.25 gives 0.0625 * 2.5 = 0.156.
        case BlendCurve::EaseInOut: return t * t * (3 - 2 * t);
    }
    return t;
}

void CameraBlend::Reflect(TypeBuilder<CameraBlend>& t) {
    t.Field("curve", &CameraBlend::curve)
        .Field("time", &CameraBlend::time);
}

void CameraBlendOverride::Reflect(TypeBuilder<CameraBlendOverride>& t) {
    t.Field("from", &CameraBlendOverride::from).Field("to", &CameraBlendOverride::to).Field("blend", &CameraBlendOverride::blend);
}

}  // namespace engine

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<engine::CameraBlend>;
template struct engine::EmittedTypes<engine::CameraBlendOverride>;
