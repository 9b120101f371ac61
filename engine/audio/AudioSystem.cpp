/*
 * Owns the mixer and hands the frame update on to it, starting with a silent one so that GetMixer
 * has something to return from construction on.
 */
#include "engine/audio/AudioSystem.h"

#include <cassert>

#include "engine/core/Engine.h"

namespace engine {

AudioSystem::AudioSystem(Engine& engine) {
    auto silent = std::make_unique<SilentMixer>(engine.Clock());
    // Taken before the move below empties the local pointer.
    _silent = silent.get();
    _mixer = std::move(silent);
}

AudioSystem& AudioSystem::Current() { return Of(Engine::Current()); }

AudioSystem* AudioSystem::Find() { return Engine::HasCurrent() ? Engine::Current().FindService<AudioSystem>() : nullptr; }

AudioSystem& AudioSystem::Of(Engine& engine) {
    if (auto* found = engine.FindService<AudioSystem>()) return *found;
    return engine.EmplaceService<AudioSystem>(engine);
}

void AudioSystem::SetMixer(std::unique_ptr<Mixer> mixer) {
    assert(mixer && "AudioSystem::SetMixer: pass a mixer (the default is a SilentMixer)");
    _mixer = std::move(mixer);
    _silent = dynamic_cast<SilentMixer*>(_mixer.get());
    // Sources compare this number with their own and drop their voice ids when it differs.
    ++_generation;
}

void AudioSystem::OnUpdate(float, float) { _mixer->Update(); }

}  // namespace engine
