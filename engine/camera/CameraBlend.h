#pragma once
// CameraBlend: how a brain moves from one virtual camera to the next, a curve and a time.
// CameraBlendOverride picks a blend for one pair of cameras, named by their scene objects;
// an empty name stands for any camera.

#include <string>

#include <nlohmann/json.hpp>

#include "engine/reflect/Reflect.h"

namespace engine {

enum class BlendCurve { Cut, Linear, EaseIn, EaseOut, EaseInOut };

inline void ReflectEnum(EnumBuilder<BlendCurve>& e) {
    e.Value("Cut", BlendCurve::Cut)
        .Value("Linear", BlendCurve::Linear)
        .Value("EaseIn", BlendCurve::EaseIn)
        .Value("EaseOut", BlendCurve::EaseOut)
        .Value("EaseInOut", BlendCurve::EaseInOut);
}

struct CameraBlend {
    BlendCurve curve = BlendCurve::EaseInOut;
    float time = 2;  // seconds

    bool IsCut() const { return curve == BlendCurve::Cut || time <= 0; }
    // Weight of the new camera `elapsed` seconds into the blend, 0..1.
    float Weight(float elapsed) const;

    static void Reflect(TypeBuilder<CameraBlend>& t);
};

template <>
struct FieldCodec<CameraBlend> : CopyByValue<CameraBlend> {
    static void Read(const nlohmann::json& j, CameraBlend& out, ReadContext& c) {
        if (!j.is_object()) c.Fail("expected a blend {\"curve\": \"EaseInOut\", \"time\": 2}, got " + JsonKindName(j));
        TypeOf<CameraBlend>().ReadObject(&out, j, c);
        if (!(out.time >= 0) || out.time > 1e6f) {
            PathScope scope(c, "time");
            c.Fail("a blend time is 0 or more seconds");
        }
    }
    static nlohmann::json Write(const CameraBlend& v, WriteContext& c) {
        nlohmann::json out = nlohmann::json::object();
        TypeOf<CameraBlend>().WriteObject(&v, out, c);
        return out;
    }
};

struct CameraBlendOverride {
    std::string from;  // name of the camera's scene object; "" = any
    std::string to;
    CameraBlend blend;

    static void Reflect(TypeBuilder<CameraBlendOverride>& t);
};

}  // namespace engine
