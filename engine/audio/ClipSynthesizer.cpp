#include "engine/audio/ClipSynthesizer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr double kTau = 6.283185307179586;

int16_t ToPcm(float value) {
    return int16_t(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}
}  // namespace

ClipSynthesizer::ClipSynthesizer(Waveform wave, int sampleRate) : _wave(wave), _sampleRate(sampleRate) {
    _noiseLevel = _noise.Range(-1.0f, 1.0f);
}

float ClipSynthesizer::Sample() {
    const float p = float(_phase);
    switch (_wave) {
        case Waveform::Sine: return float(std::sin(kTau * _phase));
        case Waveform::Square: return p < 0.5f ? 1.0f : -1.0f;
        // Starts at 0 and rises, like the sine, so every shape begins a cycle the same way.
        case Waveform::Triangle: {
            const float shifted = std::fmod(p + 0.25f, 1.0f);
            return 1.0f - 4.0f * std::fabs(shifted - 0.5f);
        }
        case Waveform::Saw: return p < 0.5f ? 2.0f * p : 2.0f * p - 2.0f;
        case Waveform::Noise: return _noiseLevel;
    }
    return 0;
}

void ClipSynthesizer::AppendTone(std::vector<int16_t>& out, size_t count, float startHz, float endHz,
                                 const ClipEnvelope& envelope, float peak) {
    const double rate = double(_sampleRate);
    const float duration = float(double(count) / rate);
    out.reserve(out.size() + count);
    for (size_t i = 0; i < count; ++i) {
        const float t = float(double(i) / rate);
        const float hz = count > 1 ? startHz + (endHz - startHz) * float(i) / float(count - 1) : startHz;
        out.push_back(ToPcm(Sample() * envelope.LevelAt(t, duration) * peak));
        // Noise draws a new random level four times a cycle. Half the draws change sign, so it
        // crosses zero about twice a cycle, as a tone of the same frequency does.
        const double step = (_wave == Waveform::Noise ? 4.0 : 1.0) * double(hz) / rate;
        _phase += step;
        if (_phase >= 1.0) {
            _phase -= std::floor(_phase);
            if (_wave == Waveform::Noise) _noiseLevel = _noise.Range(-1.0f, 1.0f);
        }
    }
}

void ClipSynthesizer::AppendSilence(std::vector<int16_t>& out, size_t count) { out.insert(out.end(), count, 0); }

}  // namespace engine
