/*
 * Asks the scene's SoundManager, when present, for its explosion sound.
 */
#include "game/ui/ExplosionSoundCall.h"

#include "game/ui/SoundManager.h"

namespace game {

void PlayExplosionSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayExplosion();
}

}  // namespace game
