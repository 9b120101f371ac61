/*
 * Computes an envelope's level at a moment within a sound and describes values that make no sense.
 * LevelAt does not check the fields itself: it counts on values that Problem accepts, which the
 * codec ensures for loaded data.
 */
#include "engine/audio/ClipEnvelope.h"

#include <cmath>

#include "engine/core/NumberText.h"
#include "engine/reflect/Reflect.h"

namespace engine {

float ClipEnvelope::LevelAt(float time, float duration) const {
    if (duration <= 0 || time < 0 || time >= duration) return 0;
    float a = attack, d = decay, r = release;
    const float total = a + d + r;
    // For example, attack 0.1, decay 0.1 and release 0.2 in a 0.2 second sound total 0.4, so each
    // is halved to 0.05, 0.05 and 0.1.
    if (total > duration) {
        const float shrink = duration / total;
        a *= shrink;
        d *= shrink;
        r *= shrink;
    }
    // A stage of zero length is never divided by, since its comparison cannot hold: with no
    // attack, time is already at or past a.
    if (time < a) return time / a;
    if (time < a + d) return 1.0f + (sustain - 1.0f) * (time - a) / d;
    // After the shortening above the release never begins before the decay has ended.
    const float releaseStart = duration - r;
    if (time < releaseStart) return sustain;
    return sustain * (duration - time) / r;
}

std::string ClipEnvelope::Problem() const {
    // The finite test is needed for NaN, which is not less than 0 and would otherwise pass.
    auto bad = [](float v) { return !std::isfinite(v) || v < 0; };
    if (bad(attack)) return "attack must be 0 or more seconds (got " + FormatFloat(attack) + ")";
    if (bad(decay)) return "decay must be 0 or more seconds (got " + FormatFloat(decay) + ")";
    if (bad(release)) return "release must be 0 or more seconds (got " + FormatFloat(release) + ")";
    if (!std::isfinite(sustain) || sustain < 0 || sustain > 1)
        return "sustain is a level from 0 to 1 (got " + FormatFloat(sustain) + ")";
    return {};
}

void ClipEnvelope::Reflect(TypeBuilder<ClipEnvelope>& t) {
    t.Field("attack", &ClipEnvelope::attack)
        .Field("decay", &ClipEnvelope::decay)
        .Field("sustain", &ClipEnvelope::sustain)
        .Field("release", &ClipEnvelope::release);
}

}  // namespace engine

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<engine::ClipEnvelope>;
