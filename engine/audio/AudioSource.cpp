/*
 * Turns play, stop and volume requests into voices on the engine's current mixer. Voice ids are
 * kept with the generation of the mixer that issued them, because they mean nothing to another
 * one. Calls that change voices fetch the mixer through one lookup, which drops outdated ids
 * first. Enabling may start the clip, and disabling silences the clip and its one-shots.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

namespace engine {

Mixer* AudioSource::Output() {
    // Only an active source may bring the audio system into being. Stop also runs while the source
    // is being disabled, possibly during shutdown, so then an existing system is merely looked up.
    AudioSystem* system = IsActiveAndEnabled() ? &AudioSystem::Current() : AudioSystem::Find();
    if (!system) return nullptr;
    // A new mixer may number its voices from 1 again, so a kept id could stop or change some other
    // source's sound. A fresh source, at generation 0, also passes through here.
    if (_generation != system->MixerGeneration()) {
        _generation = system->MixerGeneration();
        _voice = 0;
        _oneShots.clear();
    }
    return &system->GetMixer();
}

bool AudioSource::CanPlay(const AudioClip& clip) {
    std::string problem = clip.Problem();
    if (problem.empty()) return true;
    Engine::Current().Log().Error("AudioSource on \"" + Owner().Name() + "\": audio clip \"" + clip.Path() +
                                  "\" cannot play: " + problem);
    return false;
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) return;
    Mixer* mixer = Output();
    AudioClip* clip = _clip.Get();
    if (!mixer || !clip) return;
    mixer->Stop(_voice);
    // A muted source still gets a voice, at volume 0, so unmuting picks the clip up midway. A clip
    // that cannot play leaves 0 here, with the previous voice already stopped.
    _voice = CanPlay(*clip) ? mixer->Play(*clip, ClipVolume(), _loop, Id()) : 0;
}

void AudioSource::Stop() {
    Mixer* mixer = Output();
    if (!mixer) return;
    mixer->Stop(_voice);
    _voice = 0;
    for (VoiceId shot : _oneShots) mixer->Stop(shot);
    _oneShots.clear();
}

void AudioSource::PlayOneShot(const AudioClip* clip, float volumeScale) {
    if (!clip) {
        Engine::Current().Log().Warning("AudioSource on \"" + Owner().Name() + "\": PlayOneShot was given no clip");
        return;
    }
    if (!IsActiveAndEnabled() || _mute) return;
    Mixer* mixer = Output();
    if (!mixer || !CanPlay(*clip)) return;
    std::erase_if(_oneShots, [mixer](VoiceId shot) { return !mixer->IsPlaying(shot); });
    // A result of 0 means nothing started, so it is not kept.
    if (VoiceId shot = mixer->Play(*clip, std::max(0.0f, _volume * volumeScale), false, Id())) _oneShots.push_back(shot);
}

bool AudioSource::IsPlaying() const {
    const AudioSystem* system = AudioSystem::Find();
    // Being const, this cannot forget outdated ids as Output does, so it compares generations
    // itself.
    if (!system || _voice == 0 || _generation != system->MixerGeneration()) return false;
    return system->GetMixer().IsPlaying(_voice);
}

void AudioSource::SetVolume(float volume) {
    _volume = volume;
    if (_voice == 0) return;
    if (Mixer* mixer = Output()) mixer->SetVolume(_voice, ClipVolume());
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    if (_voice == 0) return;
    if (Mixer* mixer = Output()) mixer->SetVolume(_voice, ClipVolume());
}

void AudioSource::OnEnable() {
    if (_playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::_clip)
        .Field("volume", &AudioSource::_volume).Range(0, 1)
        .Field("loop", &AudioSource::_loop)
        .Field("mute", &AudioSource::_mute)
        .Field("playOnAwake", &AudioSource::_playOnAwake)
        .Operation("Play", &AudioSource::Play)
        .Operation("Stop", &AudioSource::Stop);
}

}  // namespace engine

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<engine::AudioSource>;
