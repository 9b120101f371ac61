#pragma once
// The one sound operation the track may call: a broken obstacle plays the sound manager's
// explosion clip. Does nothing while the scene has no SoundManager.

namespace game {

void PlayExplosionSound();

}  // namespace game
