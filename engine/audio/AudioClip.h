#pragma once
// AudioClip: a data asset describing a synthesized sound, either a tone
//   { "type": "AudioClip", "wave": "Square", "volume": 0.5, "length": 0.12,
//     "frequency": 880, "endFrequency": 1760,
//     "envelope": { "attack": 0.005, "decay": 0.03, "sustain": 0.6, "release": 0.05 } }
// whose pitch glides linearly from `frequency` to `endFrequency` (0 keeps it steady), or a
// short tune, a list of notes played at `tempo` beats per minute, each shaped by the envelope:
//   { "type": "AudioClip", "wave": "Triangle", "volume": 0.3, "tempo": 140,
//     "notes": [ { "pitch": "E5", "beats": 0.5 }, { "pitch": "-", "beats": 0.5 } ] }
// A clip with notes takes its length from them and must not set `length`. A clip lasts at most
// kMaxSeconds; a tempo lies within kMinTempo..kMaxTempo. `volume` is the peak
// level of the rendered samples (1 = full scale; louder clips are clipped).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/ClipEnvelope.h"
#include "engine/audio/ClipNote.h"
#include "engine/core/Asset.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/TypeBuilderFwd.h"

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

inline void ReflectEnum(EnumBuilder<Waveform>& e) {
    e.Value("Sine", Waveform::Sine)
        .Value("Square", Waveform::Square)
        .Value("Triangle", Waveform::Triangle)
        .Value("Saw", Waveform::Saw)
        .Value("Noise", Waveform::Noise);
}

class AudioClip : public Asset {
public:
    // Bounds that keep a rendered clip to a size a game can hold (10 minutes of samples).
    static constexpr float kMaxSeconds = 600;
    static constexpr float kMinTempo = 20;
    static constexpr float kMaxTempo = 400;

    Waveform wave = Waveform::Sine;
    float volume = 0.8f;
    float length = 0;        // seconds, for a tone
    float frequency = 440;   // Hz; noise crosses zero about as often as a tone of this pitch
    float endFrequency = 0;  // Hz at the end of a tone; 0 = same as `frequency`
    ClipEnvelope envelope;
    float tempo = 120;       // beats per minute, for notes
    std::vector<ClipNote> notes;

    bool IsTune() const { return !notes.empty(); }
    // Seconds the clip lasts; 0 for a clip with a problem.
    float Length() const;
    // Empty when the clip can be rendered, else what is wrong, naming the field. Field types
    // are checked when content is read; this catches what only the whole clip can tell.
    std::string Problem() const;
    std::string Validate() const override { return Problem(); }
    // The sound as 16-bit mono PCM: round(Length() * sampleRate) samples, none for a clip with
    // a problem or a rate that is not positive. The same clip and rate always give the same
    // samples (noise included).
    std::vector<int16_t> Render(int sampleRate) const;

    static void Reflect(TypeBuilder<AudioClip>& t);
};

}  // namespace engine
