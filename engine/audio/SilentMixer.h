#pragma once
// SilentMixer: a mixer that plays nothing and writes down every request with the time it was
// made, so tests can check what would have been heard, and when. It follows each voice on
// the engine's real-time clock, so IsPlaying and the End events match a device's timing.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Ref.h"

namespace engine {

enum class MixerEventKind { Play, Stop, End, Volume };

struct MixerEvent {
    MixerEventKind kind = MixerEventKind::Play;
    VoiceId voice = 0;
    Ref<AudioClip> clip;
    ObjectId source;
    float volume = 0;   // Play: the starting volume; Volume: the new one
    bool loop = false;
    double realTime = 0;  // End: the moment the clip ran out, not the frame that noticed
    double gameTime = 0;
};

class SilentMixer final : public Mixer {
public:
    // The log keeps the latest kMaxEvents entries, so a long headless run stays bounded.
    static constexpr size_t kMaxEvents = 4096;
    // Off where nobody reads the log (a game run with no sound device): it would only fill up,
    // level after level, to its bound. Voices are followed the same either way.
    enum class EventLog { Kept, Off };

    explicit SilentMixer(const FrameClock& clock, EventLog log = EventLog::Kept);

    VoiceId Play(const AudioClip& clip, float volume, bool loop, ObjectId source) override;
    void Stop(VoiceId id) override;
    void SetVolume(VoiceId id, float volume) override;
    bool IsPlaying(VoiceId id) const override;
    void Update() override;

    const std::vector<MixerEvent>& Events() const { return _events; }
    void ClearEvents() { _events.clear(); }
    size_t PlayingCount() const;
    // The current volume of a playing voice; 0 for one that is not playing.
    float VolumeOf(VoiceId id) const;

private:
    struct Voice {
        VoiceId id;
        Ref<AudioClip> clip;
        ObjectId source;
        float volume;
        bool loop;
        double start;   // real time
        double length;  // seconds
        bool Finished(double now) const { return !loop && now - start >= length; }
    };
    const Voice* Find(VoiceId id) const;
    void Record(MixerEventKind kind, const Voice& voice, double realTime);

    const FrameClock& _clock;
    const EventLog _log;
    std::vector<Voice> _voices;
    std::vector<MixerEvent> _events;
    VoiceId _nextId = 1;
};

}  // namespace engine
