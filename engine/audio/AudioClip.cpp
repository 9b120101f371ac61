/*
 * Checks a sound description and renders it to 16-bit samples, as one tone or as a run of notes.
 * Problem is the gate: Length and Render both call it first and give 0 or no samples if it finds
 * anything, so the arithmetic after it can rely on a tempo and lengths within bounds. Render works
 * out how many samples each part gets and leaves the waveform itself to ClipSynthesizer.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>

#include "engine/audio/ClipSynthesizer.h"
#include "engine/core/NumberText.h"
#include "engine/reflect/Reflect.h"

namespace engine {

namespace {
bool Positive(float v) { return std::isfinite(v) && v > 0; }

// Sums in double, in list order, just as Render's running count does, so both reach the same
// total.
double BeatsOf(const std::vector<ClipNote>& notes) {
    double beats = 0;
    for (const ClipNote& note : notes) beats += note.beats;
    return beats;
}
}  // namespace

// Returns the first problem found. The tempo and each note's beats are tested before the total
// time is computed from them.
std::string AudioClip::Problem() const {
    if (!std::isfinite(volume) || volume < 0) return "volume must be 0 or more (got " + FormatFloat(volume) + ")";
    if (std::string problem = envelope.Problem(); !problem.empty()) return "envelope: " + problem;
    if (IsTune()) {
        if (length != 0) return "a clip with notes takes its length from them: remove length";
        if (!(tempo >= kMinTempo && tempo <= kMaxTempo))
            return "tempo must be " + FormatFloat(kMinTempo) + " to " + FormatFloat(kMaxTempo) +
                   " beats per minute (got " + FormatFloat(tempo) + ")";
        for (size_t i = 0; i < notes.size(); ++i)
            if (!Positive(notes[i].beats)) return "notes[" + std::to_string(i) + "]: beats must be greater than 0";
        // For example, 1500 beats at tempo 120 last 750 seconds and are refused, as the limit is
        // 600.
        if (const double seconds = BeatsOf(notes) * 60.0 / double(tempo); !(seconds <= kMaxSeconds))
            return "the notes last " + FormatDouble(seconds) + " seconds, more than the " + FormatFloat(kMaxSeconds) +
                   " a clip may last";
        return {};
    }
    if (!Positive(length)) return "length must be more than 0 seconds, or give notes (got " + FormatFloat(length) + ")";
    if (length > kMaxSeconds)
        return "length must be at most " + FormatFloat(kMaxSeconds) + " seconds (got " + FormatFloat(length) + ")";
    if (!Positive(frequency)) return "frequency must be more than 0 Hz (got " + FormatFloat(frequency) + ")";
    if (!std::isfinite(endFrequency) || endFrequency < 0)
        return "endFrequency must be 0 (steady) or more Hz (got " + FormatFloat(endFrequency) + ")";
    return {};
}

float AudioClip::Length() const {
    if (!Problem().empty()) return 0;
    if (IsTune()) return float(BeatsOf(notes) * 60.0 / double(tempo));
    return length;
}

std::vector<int16_t> AudioClip::Render(int sampleRate) const {
    std::vector<int16_t> samples;
    if (sampleRate <= 0 || !Problem().empty()) return samples;
    // A new synthesizer for each call means no state carries over from an earlier render.
    ClipSynthesizer synth(wave, sampleRate);
    if (!IsTune()) {
        const auto count = size_t(std::llround(double(length) * sampleRate));
        // An endFrequency of 0 means steady, so the start frequency is passed for both ends;
        // passing the 0 on would make it the glide's target.
        synth.AppendTone(samples, count, frequency, endFrequency > 0 ? endFrequency : frequency, envelope, volume);
        return samples;
    }
    // Note boundaries come from the running beat count, so rounding never drifts the tune.
    const double samplesPerBeat = 60.0 / double(tempo) * sampleRate;
    // This equals the last note boundary below, so the buffer is sized once for the whole tune.
    samples.reserve(size_t(std::llround(BeatsOf(notes) * samplesPerBeat)));
    double beats = 0;
    for (const ClipNote& note : notes) {
        // Each note gets the distance between two rounded boundaries. At tempo 180 and 8000
        // samples a second a beat is 2666.67 samples, so three one-beat notes end at 2667, 5333
        // and 8000 and get 2667, 2666 and 2667. Rounding each note by itself would give 8001.
        const auto begin = std::llround(beats * samplesPerBeat);
        beats += note.beats;
        const auto count = size_t(std::llround(beats * samplesPerBeat) - begin);
        // A rest still has to fill its samples, or the notes after it would start early.
        if (note.pitch.IsRest()) {
            synth.AppendSilence(samples, count);
        } else {
            const float hz = note.pitch.Frequency();
            synth.AppendTone(samples, count, hz, hz, envelope, volume);
        }
    }
    return samples;
}

void AudioClip::Reflect(TypeBuilder<AudioClip>& t) {
    t.Field("wave", &AudioClip::wave)
        .Field("volume", &AudioClip::volume)
        .Field("length", &AudioClip::length)
        .Field("frequency", &AudioClip::frequency)
        .Field("endFrequency", &AudioClip::endFrequency)
        .Field("envelope", &AudioClip::envelope)
        .Field("tempo", &AudioClip::tempo)
        .Field("notes", &AudioClip::notes);
}

}  // namespace engine

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<engine::AudioClip>;
