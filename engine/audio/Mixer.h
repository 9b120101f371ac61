#pragma once
// Mixer: where audio sources send their sounds. A voice is one clip playing at a volume,
// once or looping, on behalf of a source. Back ends: SilentMixer (headless runs and tests,
// the default) and the app's device mixer.
//
// Voices play on real time: a non-looping voice ends its clip's Length() real seconds after
// it started, whatever the game's time scale (a paused game does not hold its sounds).

#include <cstdint>

#include "engine/core/Object.h"

namespace engine {

class AudioClip;

using VoiceId = uint32_t;  // 0 is never a voice

class Mixer {
public:
    virtual ~Mixer() = default;

    // Starts a voice. `volume` scales the clip's own level (1 = as rendered); `source` is the
    // id of the AudioSource asking, for bookkeeping. 0 when nothing can play (an empty clip).
    virtual VoiceId Play(const AudioClip& clip, float volume, bool loop, ObjectId source) = 0;
    // Stopping a voice that has ended, or 0, does nothing.
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Once a frame, after the update phase: lets go of voices that finished.
    virtual void Update() {}
};

}  // namespace engine
