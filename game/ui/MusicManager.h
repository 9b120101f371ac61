#pragma once
// MusicManager: the scene's background music, played by the audio source of its own object
// (its clip, volume and looping are that source's data). Muting switches the source off
// altogether; unmuting switches it on and starts the music from the beginning.

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "game/core/Singleton.h"

namespace game {

class MusicManager : public Singleton<MusicManager> {
public:
    // The source on this object, fetched when the manager is created.
    engine::Ref<engine::AudioSource> audioSource;
    bool mute = false;

    static void Reflect(engine::TypeBuilder<MusicManager>& t);

    // Non-zero mutes and stops the music; 0 plays it again, also when it is playing already.
    void ChangeMuteAudio(int value);

protected:
    void Awake() override;
};

}  // namespace game
