#pragma once
// WebAudioMixer: the browser's sound, an engine Mixer on the page's Web Audio context. Each clip
// is rendered to PCM the first time it plays and kept as an AudioBuffer; a voice is a buffer
// source through a gain node. Browsers start sound only after a touch: until the page's
// context runs (index.html resumes it on the first press), one-shots are dropped as if already
// over, and loops (the music) start and are heard from that press on. A hidden tab suspends
// the context.

#include <cstdint>
#include <unordered_map>

#include "engine/audio/Mixer.h"

namespace app {

class WebAudioMixer final : public engine::Mixer {
public:
    static constexpr int kSampleRate = 44100;

    // Null when the browser has no Web Audio.
    static std::unique_ptr<WebAudioMixer> Open();

    engine::VoiceId Play(const engine::AudioClip& clip, float volume, bool loop, engine::ObjectId source) override;
    void Stop(engine::VoiceId voice) override;
    void SetVolume(engine::VoiceId voice, float volume) override;
    bool IsPlaying(engine::VoiceId voice) const override;

private:
    WebAudioMixer() = default;
    // The page's buffer of the clip, made on first use; 0 for a clip with no samples.
    int Buffer(const engine::AudioClip& clip);

    std::unordered_map<uint64_t, int> _buffers;  // clip id -> page buffer
    int _nextBuffer = 1;
    engine::VoiceId _nextVoice = 1;
};

}  // namespace app
