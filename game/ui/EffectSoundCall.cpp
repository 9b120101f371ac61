/*
 * Passes a clip to the scene's SoundManager, if there is one.
 */
#include "game/ui/EffectSoundCall.h"

#include "game/ui/SoundManager.h"

namespace game {

void PlayEffectSound(const engine::AudioClip* clip) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShot(clip);
}

}  // namespace game
