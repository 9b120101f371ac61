#include "engine/audio/ClipNote.h"

#include <cmath>

#include "engine/reflect/Reflect.h"

namespace engine {

namespace {
constexpr const char* kNames[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
}  // namespace

float NotePitch::Frequency() const {
    if (IsRest()) return 0;
    // Each 12 semitones double the frequency: 81 gives 440 * 2 = 880 Hz.
    return 440.0f * std::pow(2.0f, float(midi - 69) / 12.0f);
}

std::optional<NotePitch> NotePitch::Parse(std::string_view name) {
    if (name == "-") return NotePitch{};
    if (name.size() < 2 || name.size() > 3) return std::nullopt;
    static constexpr int kLetterSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = name[0];
    if (letter < 'A' || letter > 'G') return std::nullopt;
    // An accidental may push this to -1 or 12, which carries into the next octave: "Cb4" is 60 - 1
    // = 59.
    int semitone = kLetterSemitone[letter - 'A'];
    size_t at = 1;
    if (name.size() == 3) {
        if (name[1] == '#') ++semitone;
        else if (name[1] == 'b') --semitone;
        else return std::nullopt;
        at = 2;
    }
    const char octave = name[at];
    if (octave < '0' || octave > '9') return std::nullopt;
    // C4 is 60; "Cb4" is B3 and "B#4" is C5, as the names say.
    return NotePitch{12 * (octave - '0' + 1) + semitone};
}

std::string NotePitch::Name() const {
    if (IsRest()) return "-";
    // Flats come back as sharps: "Bb3" is 58, and 58 % 12 = 10 with 58 / 12 - 1 = 3 gives "A#3".
    return std::string(kNames[midi % 12]) + std::to_string(midi / 12 - 1);
}

void ClipNote::Reflect(TypeBuilder<ClipNote>& t) {
    t.Field("pitch", &ClipNote::pitch).Field("beats", &ClipNote::beats);
}

}  // namespace engine

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<engine::ClipNote>;
