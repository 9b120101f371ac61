#pragma once
// ClipEnvelope: the loudness shape of a tone or of each note of a clip. The level rises from 0
// to 1 over `attack`, falls to `sustain` over `decay`, holds, and falls to 0 over the last
// `release` seconds, so a sound always starts and ends in silence (no click at either end).

#include <string>

#include <nlohmann/json.hpp>

#include "engine/reflect/Reflect.h"

namespace engine {

struct ClipEnvelope {
    float attack = 0.005f;  // seconds
    float decay = 0.0f;     // seconds
    float sustain = 1.0f;   // level held between decay and release, 0..1
    float release = 0.02f;  // seconds

    // Level at `time` seconds into a sound `duration` seconds long. When attack, decay and
    // release together are longer than the sound they are shortened in proportion, so a short
    // note keeps the envelope's shape.
    float LevelAt(float time, float duration) const;
    // Empty when the values make sense, else what is wrong with them.
    std::string Problem() const;

    static void Reflect(TypeBuilder<ClipEnvelope>& t);
};

// Read as a record, then checked, so a bad envelope fails at load with its path.
template <>
struct FieldCodec<ClipEnvelope> {
    static void Read(const nlohmann::json& j, ClipEnvelope& out, ReadContext& c) {
        if (!j.is_object()) c.Fail("expected an object, got " + JsonKindName(j));
        TypeOf<ClipEnvelope>().ReadObject(&out, j, c);
        if (std::string problem = out.Problem(); !problem.empty()) c.Fail(problem);
    }
    static nlohmann::json Write(const ClipEnvelope& v, WriteContext& c) {
        nlohmann::json out = nlohmann::json::object();
        TypeOf<ClipEnvelope>().WriteObject(&v, out, c);
        return out;
    }
    static void Copy(const ClipEnvelope& from, ClipEnvelope& to, const RefRemap&) { to = from; }
};

}  // namespace engine
