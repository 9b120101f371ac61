#include "engine/audio/SilentMixer.h"

#include <algorithm>

namespace engine {

SilentMixer::SilentMixer(const FrameClock& clock, EventLog log) : _clock(clock), _log(log) {}

const SilentMixer::Voice* SilentMixer::Find(VoiceId id) const {
    for (const Voice& voice : _voices)
        if (voice.id == id) return &voice;
    return nullptr;
}

void SilentMixer::Record(MixerEventKind kind, const Voice& voice, double realTime) {
    if (_log == EventLog::Off) return;
    // The whole bound at the first event: a log still doubling its way up to it would allocate
    // in the middle of a run, minutes in.
    if (_events.capacity() < kMaxEvents) _events.reserve(kMaxEvents);
    if (_events.size() >= kMaxEvents) _events.erase(_events.begin(), _events.begin() + kMaxEvents / 4);
    _events.push_back({kind, voice.id, voice.clip, voice.source, voice.volume, voice.loop, realTime, _clock.GameTime()});
}

VoiceId SilentMixer::Play(const AudioClip& clip, float volume, bool loop, ObjectId source) {
    const float length = clip.Length();
    if (length <= 0) return 0;
    const Voice voice{_nextId++, Ref<AudioClip>(&clip), source, volume, loop, _clock.RealTime(), double(length)};
    _voices.push_back(voice);
    Record(MixerEventKind::Play, voice, voice.start);
    return voice.id;
}

void SilentMixer::Stop(VoiceId id) {
    const double now = _clock.RealTime();
    for (size_t i = 0; i < _voices.size(); ++i) {
        if (_voices[i].id != id) continue;
        // A voice that ran out before this frame's Update noticed has ended, not been stopped.
        if (_voices[i].Finished(now)) Record(MixerEventKind::End, _voices[i], _voices[i].start + _voices[i].length);
        else Record(MixerEventKind::Stop, _voices[i], now);
        _voices.erase(_voices.begin() + std::ptrdiff_t(i));
        return;
    }
}

void SilentMixer::SetVolume(VoiceId id, float volume) {
    for (Voice& voice : _voices) {
        if (voice.id != id || voice.Finished(_clock.RealTime()) || voice.volume == volume) continue;
        voice.volume = volume;
        Record(MixerEventKind::Volume, voice, _clock.RealTime());
    }
}

bool SilentMixer::IsPlaying(VoiceId id) const {
    const Voice* voice = Find(id);
    return voice && !voice->Finished(_clock.RealTime());
}

void SilentMixer::Update() {
    const double now = _clock.RealTime();
    // Kept in start order, so the End events of one frame come in the order the voices began.
    size_t kept = 0;
    for (size_t i = 0; i < _voices.size(); ++i) {
        if (_voices[i].Finished(now)) {
            Record(MixerEventKind::End, _voices[i], _voices[i].start + _voices[i].length);
            continue;
        }
        if (kept != i) _voices[kept] = _voices[i];
        ++kept;
    }
    _voices.erase(_voices.begin() + std::ptrdiff_t(kept), _voices.end());
}

size_t SilentMixer::PlayingCount() const {
    const double now = _clock.RealTime();
    return size_t(std::count_if(_voices.begin(), _voices.end(), [&](const Voice& v) { return !v.Finished(now); }));
}

float SilentMixer::VolumeOf(VoiceId id) const {
    const Voice* voice = IsPlaying(id) ? Find(id) : nullptr;
    return voice ? voice->volume : 0.0f;
}

}  // namespace engine
