/*
 * Turns named game moments into one-shot clips on a single audio source. Awake looks that source
 * up once, and the play methods go through PlayOneShot, which drops the request when there is no
 * source. Mute acts on the same source, so it covers whatever is played here.
 */
#include "game/ui/SoundManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

namespace game {

void SoundManager::Awake() {
    Singleton<SoundManager>::Awake();
    if (!IsInstance()) return;  // a second copy, already destroying itself
    // Runs after the instance check, so a rejected duplicate neither looks up a source nor logs
    // the error below.
    audioSource = engine::Ref<engine::AudioSource>(Owner().GetComponent<engine::AudioSource>());
    if (!audioSource)
        engine::Log::Error("SoundManager on \"" + Owner().Name() +
                           "\" has no AudioSource on its object: add one before it; effects stay silent");
}

void SoundManager::PlayOneShot(const engine::AudioClip* audioClip) {
    if (engine::AudioSource* source = audioSource.Get()) source->PlayOneShot(audioClip);
}

void SoundManager::PlayUpgradeClick(int index) {
    // With 3 clips, indices 0 to 2 pass while 3 and -1 are logged and play nothing. The sign is
    // tested first, so the cast to size_t sees no negative number.
    if (index < 0 || size_t(index) >= upgradeAudioClips.size()) {
        engine::Log::Error("SoundManager.PlayUpgradeClick(" + std::to_string(index) + "): upgradeAudioClips has " +
                           std::to_string(upgradeAudioClips.size()) + " clips");
        return;
    }
    PlayOneShot(upgradeAudioClips[size_t(index)].Get());
}

void SoundManager::PlayOver() { PlayOneShot(overAudioClip.Get()); }
void SoundManager::PlayWon() { PlayOneShot(wonAudioClip.Get()); }
void SoundManager::PlayButtonClick() { PlayOneShot(btnAudioClip.Get()); }
void SoundManager::PlayExplosion() { PlayOneShot(explosionClip.Get()); }
void SoundManager::PlayGetItem() { PlayOneShot(getItemClip.Get()); }

void SoundManager::ChangeMuteAudio(int value) {
    // Without a source the value is dropped, not remembered for later.
    if (engine::AudioSource* source = audioSource.Get()) source->SetMute(value != 0);
}

void SoundManager::Reflect(engine::TypeBuilder<SoundManager>& t) {
    // audioSource is not listed because Awake fills it from the object.
    t.Field("wonAudioClip", &SoundManager::wonAudioClip)
        .Field("overAudioClip", &SoundManager::overAudioClip)
        .Field("btnAudioClip", &SoundManager::btnAudioClip)
        .Field("upgradeAudioClips", &SoundManager::upgradeAudioClips)
        .Field("explosionClip", &SoundManager::explosionClip)
        .Field("getItemClip", &SoundManager::getItemClip)
        .Operation("PlayOver", &SoundManager::PlayOver)
        .Operation("PlayWon", &SoundManager::PlayWon)
        .Operation("PlayButtonClick", &SoundManager::PlayButtonClick)
        .Operation("PlayExplosion", &SoundManager::PlayExplosion)
        .Operation("PlayGetItem", &SoundManager::PlayGetItem);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::SoundManager>;
