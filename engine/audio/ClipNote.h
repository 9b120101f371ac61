#pragma once
// ClipNote: one step of a clip's note list, a pitch held for a number of beats. Pitches are
// written as note names: a letter A to G, an optional '#' or 'b', and an octave ("C4" is
// middle C, "A4" is 440 Hz), or "-" for a rest.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/reflect/Reflect.h"

namespace engine {

struct NotePitch {
    int midi = -1;  // MIDI note number, 69 = A4; negative is a rest

    bool IsRest() const { return midi < 0; }
    float Frequency() const;  // Hz; 0 for a rest
    // The pitch a name stands for; empty when the text is not a note name.
    static std::optional<NotePitch> Parse(std::string_view name);
    std::string Name() const;
    friend bool operator==(const NotePitch&, const NotePitch&) = default;
};

template <>
struct FieldCodec<NotePitch> : CopyByValue<NotePitch> {
    static void Read(const nlohmann::json& j, NotePitch& out, ReadContext& c) {
        if (!j.is_string()) c.Fail("expected a note name such as \"C4\" or \"F#5\", or \"-\" for a rest, got " + JsonKindName(j));
        auto parsed = NotePitch::Parse(j.get_ref<const std::string&>());
        if (!parsed)
            c.Fail("\"" + j.get<std::string>() +
                   "\" is not a note name (a letter A-G, an optional # or b, an octave 0-9: \"C4\", \"Bb3\"; "
                   "\"-\" is a rest)");
        out = *parsed;
    }
    static nlohmann::json Write(const NotePitch& v, WriteContext&) { return v.Name(); }
};

struct ClipNote {
    NotePitch pitch;
    float beats = 1;

    static void Reflect(TypeBuilder<ClipNote>& t);
};

template <>
struct FieldCodec<ClipNote> : CopyByValue<ClipNote> {
    static void Read(const nlohmann::json& j, ClipNote& out, ReadContext& c) {
        if (!j.is_object()) c.Fail("expected a note {\"pitch\": \"C4\", \"beats\": 1}, got " + JsonKindName(j));
        TypeOf<ClipNote>().ReadObject(&out, j, c);
        if (!(out.beats > 0)) {
            PathScope scope(c, "beats");
            c.Fail("beats must be greater than 0");
        }
    }
    static nlohmann::json Write(const ClipNote& v, WriteContext& c) {
        nlohmann::json out = nlohmann::json::object();
        TypeOf<ClipNote>().WriteObject(&v, out, c);
        return out;
    }
};

}  // namespace engine
