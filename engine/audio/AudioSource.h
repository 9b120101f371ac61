#pragma once
// AudioSource: a component that plays clips through the engine's mixer. It has one clip of
// its own (Play, Stop, IsPlaying, loop) and fires one-shots that overlap it and each other.
//
// Rules:
// - A source plays only while active and enabled: Play and PlayOneShot do nothing otherwise,
//   and deactivating, disabling or destroying it stops everything it plays.
// - playOnAwake plays the clip each time the source is activated.
// - Play restarts the clip from the beginning, also when it is already playing.
// - IsPlaying is about the source's own clip, not its one-shots; a non-looping clip stops
//   Length() seconds of real time after it began (see Mixer.h).
// - Stop stops the clip and every one-shot still sounding.
// - Mute silences the source's own clip at once and gives it back when unmuted (it keeps
//   playing meanwhile). A one-shot fired while muted is not played at all; one fired before
//   the mute plays to its end, so a click played just before muting is still heard.
// - Volume changes reach the playing clip at once; a one-shot keeps the volume it began with.
// - The loop flag is read by Play: changing it affects the next Play.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilderFwd.h"

namespace engine {

class AudioSource : public Component {
public:
    void Play();
    void Stop();
    // Plays `clip` once at the source's volume times `volumeScale`; a null clip is a warning.
    void PlayOneShot(const AudioClip* clip, float volumeScale = 1.0f);
    bool IsPlaying() const;

    AudioClip* Clip() const { return _clip.Get(); }
    void SetClip(const AudioClip* clip) { _clip = clip; }
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    bool IsMuted() const { return _mute; }
    void SetMute(bool mute);
    bool IsLooping() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }

    static void Reflect(TypeBuilder<AudioSource>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The mixer, or null when the source must stay quiet; forgets voices of an older mixer.
    Mixer* Output();
    float ClipVolume() const { return _mute || _volume < 0 ? 0.0f : _volume; }
    bool CanPlay(const AudioClip& clip);

    Ref<AudioClip> _clip;
    float _volume = 1;
    bool _loop = false;
    bool _mute = false;
    bool _playOnAwake = true;

    VoiceId _voice = 0;
    std::vector<VoiceId> _oneShots;  // may include ones that have ended; pruned as new ones start
    uint32_t _generation = 0;        // of the mixer the voice ids belong to
};

}  // namespace engine
