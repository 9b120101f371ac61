#pragma once
// The one sound operation the folders below ui may call: a one-shot on the effects source, so
// that muting the effects mutes it too. Does nothing while the scene has no SoundManager or the
// manager has no source.

namespace engine {
class AudioClip;
}

namespace game {

void PlayEffectSound(const engine::AudioClip* clip);

}  // namespace game
