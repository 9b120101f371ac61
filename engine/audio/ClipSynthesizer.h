#pragma once
// ClipSynthesizer: the oscillator a clip is rendered with. It keeps its phase (and, for noise,
// its generator) from one segment to the next, so the notes of a tune join without a jump.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/RandomSource.h"

namespace engine {

class ClipSynthesizer {
public:
    ClipSynthesizer(Waveform wave, int sampleRate);

    // Appends `count` samples whose frequency glides linearly from startHz to endHz, shaped by
    // `envelope` over the segment and scaled to `peak` (1 = full scale).
    void AppendTone(std::vector<int16_t>& out, size_t count, float startHz, float endHz, const ClipEnvelope& envelope,
                    float peak);
    void AppendSilence(std::vector<int16_t>& out, size_t count);

private:
    float Sample();  // waveform value at the current phase, -1..1

    Waveform _wave;
    int _sampleRate;
    double _phase = 0;     // cycles, 0..1
    float _noiseLevel = 0;
    // A fixed seed: rendering must give the same samples every time and must not draw from
    // the engine's generator, which game logic depends on.
    RandomSource _noise{0x5eed};
};

}  // namespace engine
