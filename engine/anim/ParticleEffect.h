#pragma once
// ParticleEffect: a designer-described burst effect. Play starts it; each emission cycle of
// `duration` seconds begins with a burst of `count` particles thrown outward at `speed`, each
// living `lifetime` seconds, drawn `size` across in `color`. A looping effect bursts again at
// the start of every cycle until stopped; one that does not loop stops by itself after one
// cycle (so its duration should cover the lifetime). Size it through the object's local scale.
// The renderer draws the latest burst from BurstAge(); the effect holds no particle list.
// Content is held to what a frame can draw and step: at most kMaxCount particles a burst, and a
// looping cycle of at least kMinLoopDuration.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "engine/reflect/ValidatedFields.h"

namespace engine {

class ParticleEffect : public Behaviour, public ValidatedFields {
public:
    static constexpr int kMaxCount = 2000;
    // A shorter cycle would burst many times a frame.
    static constexpr float kMinLoopDuration = 0.02f;

    float duration = 1;  // seconds of one emission cycle
    bool looping = false;
    bool playOnEnable = false;
    int count = 12;         // particles per burst
    float lifetime = 0.6f;  // seconds each particle lives
    float speed = 3;        // units per second outward
    float size = 0.15f;     // units across
    Color color;

    // Content reading's check of the fields: empty when they are sound.
    std::string Validate() const override;

    // Starts from the beginning, also when already playing. Bad designer values are reported
    // here (the effect still plays as one burst).
    void Play();
    // Stops emitting and clears what was shown.
    void Stop();
    bool IsPlaying() const { return _playing; }
    // Seconds since Play, on scaled game time.
    float PlaybackTime() const { return _time; }
    // Bursts emitted since Play (1 right after Play, 0 once stopped).
    int BurstCount() const { return _bursts; }
    // Seconds since the latest burst began; its particles show while this is below lifetime.
    float BurstAge() const { return _time - _burstStart; }
    // True while the latest burst's particles are alive and the effect plays.
    bool HasLiveParticles() const { return _playing && count > 0 && BurstAge() < lifetime; }

    static void Reflect(TypeBuilder<ParticleEffect>& t);

protected:
    void OnEnable() override;
    // An inactive effect shows nothing: reactivating it does not resume the old playback.
    void OnDisable() override;
    void Update() override;

private:
    bool ValidDuration() const;
    void ReportBadFields() const;

    bool _playing = false;
    float _time = 0;
    float _burstStart = 0;
    int _bursts = 0;
};

}  // namespace engine
