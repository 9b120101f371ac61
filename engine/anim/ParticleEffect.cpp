/*
 * Keeps the playback clock of a burst effect: time since Play, when the latest burst began and how
 * many there have been. Play and Stop reset those fields together, and Update advances them,
 * stopping a one-shot effect at its end or moving a looping one to its newest burst. Validate
 * returns the first broken rule as text, while ReportBadFields logs problems at Play and lets the
 * effect run.
 */
#include "engine/anim/ParticleEffect.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"

namespace engine {

void ParticleEffect::Play() {
    // Bad values are logged, not refused. The limits on burst size and loop length are tested in
    // Validate alone.
    if (!ValidDuration() || count < 0 || !(lifetime >= 0)) ReportBadFields();
    _playing = true;
    _time = 0;
    // The first burst belongs to time 0, so the count starts at 1 and Update adds only later ones.
    _burstStart = 0;
    _bursts = 1;
}

void ParticleEffect::Stop() {
    _playing = false;
    _time = 0;
    _burstStart = 0;
    _bursts = 0;
}

std::string ParticleEffect::Validate() const {
    if (!ValidDuration()) return "duration must be a number of seconds above 0 (got " + FormatFloat(duration) + ")";
    if (looping && duration < kMinLoopDuration)
        return "duration of a looping effect must be at least " + FormatFloat(kMinLoopDuration) + " seconds (got " +
               FormatFloat(duration) + ")";
    if (count < 0 || count > kMaxCount)
        return "count must be 0 to " + std::to_string(kMaxCount) + " particles (got " + std::to_string(count) + ")";
    if (!(lifetime >= 0) || !std::isfinite(lifetime))
        return "lifetime must be 0 or more seconds (got " + FormatFloat(lifetime) + ")";
    return {};
}

bool ParticleEffect::ValidDuration() const { return duration > 0 && std::isfinite(duration); }

void ParticleEffect::ReportBadFields() const {
    const std::string where = "ParticleEffect on '" + Owner().Name() + "': ";
    if (!ValidDuration())
        Log::Error(where + "\"duration\" must be a number of seconds above 0, got " + FormatFloat(duration) +
                   "; it plays one burst for its lifetime");
    if (count < 0) Log::Error(where + "\"count\" must be 0 or more, got " + std::to_string(count));
    if (!(lifetime >= 0)) Log::Error(where + "\"lifetime\" must be 0 or more seconds, got " + FormatFloat(lifetime));
}

void ParticleEffect::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleEffect::OnDisable() { Stop(); }

void ParticleEffect::Update() {
    if (!_playing) return;
    _time += Time::DeltaTime();
    if (!looping || !ValidDuration()) {
        // without a usable duration the one burst lasts its lifetime
        const float end = ValidDuration() ? duration : lifetime;
        // The negated test also stops the effect when the lifetime is NaN, as no comparison with
        // NaN holds.
        if (!(_time < end)) Stop();
        return;
    }
    // A long frame may pass several cycle starts; the latest burst is the one that shows.
    while (_time - _burstStart >= duration) {
        _burstStart += duration;
        ++_bursts;
    }
}

void ParticleEffect::Reflect(TypeBuilder<ParticleEffect>& t) {
    t.Field("duration", &ParticleEffect::duration)
        .Field("looping", &ParticleEffect::looping)
        .Field("playOnEnable", &ParticleEffect::playOnEnable)
        .Field("count", &ParticleEffect::count)
        .Field("lifetime", &ParticleEffect::lifetime)
        .Field("speed", &ParticleEffect::speed).Range(0, 1e4)
        .Field("size", &ParticleEffect::size).Range(0, 1e4)
        .Field("color", &ParticleEffect::color)
        .Operation("Play", &ParticleEffect::Play)
        .Operation("Stop", &ParticleEffect::Stop);
}

}  // namespace engine

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<engine::ParticleEffect>;
