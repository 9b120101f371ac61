#pragma once
// AudioSystem: the engine service that owns the mixer back end. Until the app installs its
// device mixer, sounds go to a SilentMixer on the engine's clock. Audio sources find the
// service through Of()/Current(), which add it on first use.

#include <cstdint>
#include <memory>

#include "engine/audio/Mixer.h"
#include "engine/audio/SilentMixer.h"
#include "engine/core/EngineSystem.h"

namespace engine {

class Engine;

class AudioSystem final : public EngineSystem {
public:
    explicit AudioSystem(Engine& engine);

    static AudioSystem& Of(Engine& engine);
    static AudioSystem& Current();
    // Null when the engine has none yet (used while shutting down, where adding one is wrong).
    static AudioSystem* Find();

    Mixer& GetMixer() { return *_mixer; }
    const Mixer& GetMixer() const { return *_mixer; }
    // Replaces the back end. The old one's voices are dropped and sources forget them, so
    // install the device mixer at start-up, before anything plays.
    void SetMixer(std::unique_ptr<Mixer> mixer);
    // Changes with every SetMixer: a source's voice ids are valid only for the generation
    // they were made in.
    uint32_t MixerGeneration() const { return _generation; }
    // The default silent back end, while it is installed; null after SetMixer.
    SilentMixer* Recorder() const { return _silent; }

    void OnUpdate(float dt, float unscaledDt) override;

private:
    std::unique_ptr<Mixer> _mixer;
    SilentMixer* _silent = nullptr;
    uint32_t _generation = 1;
};

}  // namespace engine
