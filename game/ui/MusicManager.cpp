#include "game/ui/MusicManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

namespace game {

void MusicManager::Awake() {
    Singleton<MusicManager>::Awake();
    if (!IsInstance()) return;  // a second copy, already destroying itself
    audioSource = engine::Ref<engine::AudioSource>(Owner().GetComponent<engine::AudioSource>());
    if (!audioSource)
        engine::Log::Error("MusicManager on \"" + Owner().Name() +
                           "\" has no AudioSource on its object: add one before it; there is no music");
}

void MusicManager::ChangeMuteAudio(int value) {
    mute = value != 0;
    engine::AudioSource* source = audioSource.Get();
    if (!source) return;
    // The source is enabled before Play is called on it; the mute flag is stored even without a
    // source.
    source->SetEnabled(!mute);
    source->SetMute(mute);
    if (mute)
        source->Stop();
    else
        source->Play();
}

void MusicManager::Reflect(engine::TypeBuilder<MusicManager>& t) {
    t.Field("mute", &MusicManager::mute);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::MusicManager>;
