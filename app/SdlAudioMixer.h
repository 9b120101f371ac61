#pragma once
// SdlAudioMixer: the windowed game's sound, an engine Mixer on an SDL audio device. Each clip
// is rendered to 16-bit PCM at the device's rate the first time it plays and kept; voices are
// mixed on SDL's audio thread, one-shots overlapping, loops wrapping, each at its own volume,
// summed and clipped to 16 bits. The main thread and the audio thread share only the voice
// list, under a lock held for one mix at a time.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/Mixer.h"

namespace app {

class SdlAudioMixer final : public engine::Mixer {
public:
    static constexpr int kSampleRate = 44100;

    // Opens the default output device. Null with `reason` (SDL's message) when there is none.
    static std::unique_ptr<SdlAudioMixer> Open(std::string& reason);
    // A mixer with no device, at `sampleRate`: Mix is called by hand (tests).
    explicit SdlAudioMixer(int sampleRate);
    ~SdlAudioMixer() override;
    SdlAudioMixer(const SdlAudioMixer&) = delete;
    SdlAudioMixer& operator=(const SdlAudioMixer&) = delete;

    engine::VoiceId Play(const engine::AudioClip& clip, float volume, bool loop, engine::ObjectId source) override;
    void Stop(engine::VoiceId voice) override;
    void SetVolume(engine::VoiceId voice, float volume) override;
    bool IsPlaying(engine::VoiceId voice) const override;
    void Update() override;

    int SampleRate() const { return _sampleRate; }
    // Fills `out` with the next `count` mono samples of every playing voice (the device's
    // callback; any thread).
    void Mix(int16_t* out, int count);

private:
    using Pcm = std::shared_ptr<const std::vector<int16_t>>;
    struct Voice {
        engine::VoiceId id;
        Pcm samples;
        size_t cursor = 0;
        float volume = 1;
        bool loop = false;
        bool finished = false;
    };
    struct ClipKey {
        uint32_t index;
        uint32_t generation;
        friend bool operator==(const ClipKey&, const ClipKey&) = default;
    };
    struct ClipKeyHash {
        size_t operator()(const ClipKey& key) const { return (size_t(key.index) << 32) ^ key.generation; }
    };

    static void Callback(void* self, uint8_t* stream, int bytes);
    Pcm Rendered(const engine::AudioClip& clip);
    Voice* Find(engine::VoiceId id);
    const Voice* Find(engine::VoiceId id) const;

    int _sampleRate;
    uint32_t _device = 0;  // SDL_AudioDeviceID; 0 without a device
    std::unordered_map<ClipKey, Pcm, ClipKeyHash> _clips;  // main thread only
    mutable std::mutex _mutex;
    std::vector<Voice> _voices;    // guarded by _mutex
    std::vector<int32_t> _scratch; // audio thread, under _mutex
    engine::VoiceId _nextId = 1;
};

}  // namespace app
