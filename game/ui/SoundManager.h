#pragma once
// SoundManager: the scene's one player of sound effects. Every play is a one-shot on the audio
// source of its own object, overlapping whatever already sounds there; muting that source mutes
// every effect, the squad's shots included (the folders below reach it through EffectSoundCall.h).

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "game/core/Singleton.h"

namespace game {

class SoundManager : public Singleton<SoundManager> {
public:
    engine::Ref<engine::AudioClip> wonAudioClip;
    engine::Ref<engine::AudioClip> overAudioClip;
    engine::Ref<engine::AudioClip> btnAudioClip;
    std::vector<engine::Ref<engine::AudioClip>> upgradeAudioClips;
    engine::Ref<engine::AudioClip> explosionClip;
    engine::Ref<engine::AudioClip> getItemClip;
    // The source on this object, fetched when the manager is created.
    engine::Ref<engine::AudioSource> audioSource;

    static void Reflect(engine::TypeBuilder<SoundManager>& t);

    void PlayOneShot(const engine::AudioClip* audioClip);
    // An index outside upgradeAudioClips is logged as an error and plays nothing.
    void PlayUpgradeClick(int index);
    void PlayOver();
    void PlayWon();
    void PlayButtonClick();
    void PlayExplosion();
    void PlayGetItem();

    // Non-zero mutes the effects, 0 unmutes them.
    void ChangeMuteAudio(int value);

protected:
    void Awake() override;
};

}  // namespace game
