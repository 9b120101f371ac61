// The codecs of the plain value kinds: booleans, numbers, text, vectors, rotations, colours,
// layer masks.
#include "engine/reflect/FieldCodec.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/Rotation.h"
#include "engine/reflect/JsonText.h"

namespace engine {

// Words for error messages, with their article, to follow "got ". The three numeric storage kinds
// read alike, since an author of content sees only a number.
std::string JsonKindName(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float: return "a number";
        case nlohmann::json::value_t::string: return "a string";
        case nlohmann::json::value_t::array: return "an array";
        case nlohmann::json::value_t::object: return "an object";
        default: return "an unsupported value";
    }
}

// ---- booleans, numbers, text ----

void FieldCodec<bool>::Read(const nlohmann::json& j, bool& out, ReadContext& c) {
    if (!j.is_boolean()) c.Fail("expected true or false, got " + JsonKindName(j));
    out = j.get<bool>();
}
void FieldCodec<bool>::WriteTo(const bool& v, nlohmann::json& out, WriteContext&) {
    out = v;
}

namespace {

// Checks an integer against the target type's range and returns its bits. For an 8-bit signed
// target, -1 passes the minimum of -128 and returns as 2^64 - 1, which the caller's cast turns
// back into -1. For an unsigned target the minimum is 0, so -1 fails.
uint64_t CheckedInteger(const nlohmann::json& j, IntegerRange range, ReadContext& c) {
    // Unsigned storage is handled first because values above the int64 maximum would not survive
    // the signed read below.
    if (j.is_number_unsigned()) {
        const auto u = j.get<uint64_t>();
        if (u > range.max) c.Fail("integer " + j.dump() + " is out of range");
        return u;
    }
    const auto i = j.get<int64_t>();
    // The i > 0 test guards the cast: a negative i turned into uint64 would be huge and fail the
    // maximum check. Positive values do reach this branch, from the callers that wrap an int64.
    if (i < range.min || (i > 0 && uint64_t(i) > range.max)) c.Fail("integer " + j.dump() + " is out of range");
    return uint64_t(i);
}

}  // namespace

uint64_t ReadInteger(const nlohmann::json& j, IntegerRange range, ReadContext& c) {
    if (j.is_number_integer()) return CheckedInteger(j, range, c);
    if (j.is_number_float()) {
        const double d = j.get<double>();
        // Below 9e15, which is under 2^53, a double holds each whole number exactly, so the cast
        // to int64 loses nothing. 3.0 passes as 3, while 3.5 falls through to the failure.
        if (std::floor(d) == d && std::abs(d) < 9e15) return CheckedInteger(nlohmann::json(int64_t(d)), range, c);
        c.Fail("expected an integer, got " + j.dump());
    }
    c.Fail("expected an integer, got " + JsonKindName(j));
}

uint64_t ReadIntegerKey(const std::string& key, IntegerRange range, ReadContext& c) {
    size_t used = 0;
    long long parsed = 0;
    try {
        parsed = std::stoll(key, &used);
    } catch (...) {
        // stoll throws on text without a leading number and on overflow; zero marks both as
        // nothing consumed.
        used = 0;
    }
    // Comparing lengths rejects trailing text: "12abc" parses as 12 but uses 2 of 5 characters.
    // The empty key needs its own test, since there 0 used equals a size of 0.
    if (used != key.size() || key.empty()) c.Fail("map key \"" + key + "\" is not an integer");
    return CheckedInteger(nlohmann::json(parsed), range, c);
}

// Two writers, chosen by the signedness of the field's type, so that a uint64 above the int64
// maximum is not written as a negative number.
void WriteInteger(int64_t value, nlohmann::json& out) { out = value; }
void WriteUnsignedInteger(uint64_t value, nlohmann::json& out) { out = value; }

namespace {

double ReadNumber(const nlohmann::json& j, ReadContext& c) {
    if (!j.is_number()) c.Fail("expected a number, got " + JsonKindName(j));
    return j.get<double>();
}

// A double beyond the float range has no float value (the conversion is undefined): it is
// refused, and read as the infinity of its sign meanwhile, for the type's own checks.
float ToFloat(const nlohmann::json& j, ReadContext& c) {
    const double d = j.get<double>();
    if (std::fabs(d) <= double(std::numeric_limits<float>::max())) return float(d);
    c.ReportRangeProblem("the number " + j.dump() + " is too large for a 32-bit float");
    return d < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
}

}  // namespace

void FieldCodec<float>::Read(const nlohmann::json& j, float& out, ReadContext& c) {
    // Called only for its kind check; ToFloat assumes that j is already known to be a number.
    ReadNumber(j, c);
    out = ToFloat(j, c);
}
void FieldCodec<float>::WriteTo(const float& v, nlohmann::json& out, WriteContext&) {
    // The float is widened to the double that JSON stores, so 0.1f appears in the text as
    // 0.10000000149011612. Reading that back gives the same float.
    out = v;
}
void FieldCodec<double>::Read(const nlohmann::json& j, double& out, ReadContext& c) {
    out = ReadNumber(j, c);
}
void FieldCodec<double>::WriteTo(const double& v, nlohmann::json& out, WriteContext&) {
    out = v;
}

void FieldCodec<std::string>::Read(const nlohmann::json& j, std::string& out, ReadContext& c) {
    if (!j.is_string()) c.Fail("expected a string, got " + JsonKindName(j));
    out = j.get<std::string>();
}
void FieldCodec<std::string>::WriteTo(const std::string& v, nlohmann::json& out, WriteContext&) {
    out = v;
}

// ---- vectors and rotations ----

namespace {

// Shared by the three vector codecs; N must match the component count of V. The length has to be
// exact: neither missing nor extra components are tolerated. Components are stored as they are
// read, so a failure partway leaves the earlier ones changed.
template <class V, int N>
void ReadFloats(const nlohmann::json& j, V& out, ReadContext& c) {
    if (!j.is_array() || j.size() != size_t(N)) c.Fail("expected an array of " + std::to_string(N) + " numbers");
    for (int i = 0; i < N; ++i) {
        if (!j[size_t(i)].is_number()) c.Fail("expected an array of " + std::to_string(N) + " numbers");
        out[i] = ToFloat(j[size_t(i)], c);
    }
}

template <class V, int N>
void WriteFloats(const V& v, nlohmann::json& out) {
    out = nlohmann::json::array();
    for (int i = 0; i < N; ++i) out.push_back(v[i]);
}

}  // namespace

void FieldCodec<glm::vec2>::Read(const nlohmann::json& j, glm::vec2& out, ReadContext& c) {
    ReadFloats<glm::vec2, 2>(j, out, c);
}
void FieldCodec<glm::vec2>::WriteTo(const glm::vec2& v, nlohmann::json& out, WriteContext&) {
    WriteFloats<glm::vec2, 2>(v, out);
}
void FieldCodec<glm::vec3>::Read(const nlohmann::json& j, glm::vec3& out, ReadContext& c) {
    ReadFloats<glm::vec3, 3>(j, out, c);
}
void FieldCodec<glm::vec3>::WriteTo(const glm::vec3& v, nlohmann::json& out, WriteContext&) {
    WriteFloats<glm::vec3, 3>(v, out);
}
void FieldCodec<glm::vec4>::Read(const nlohmann::json& j, glm::vec4& out, ReadContext& c) {
    ReadFloats<glm::vec4, 4>(j, out, c);
}
void FieldCodec<glm::vec4>::WriteTo(const glm::vec4& v, nlohmann::json& out, WriteContext&) {
    WriteFloats<glm::vec4, 4>(v, out);
}

void FieldCodec<glm::quat>::Read(const nlohmann::json& j, glm::quat& out, ReadContext& c) {
    // True only for an array of exactly n numbers, so the element count alone decides between
    // Euler angles and a quaternion, and indexing below stays in bounds.
    auto numbers = [&](size_t n) {
        if (!j.is_array() || j.size() != n) return false;
        for (const auto& e : j)
            if (!e.is_number()) return false;
        return true;
    };
    if (numbers(3)) {
        out = QuaternionFromEuler({ToFloat(j[0], c), ToFloat(j[1], c), ToFloat(j[2], c)});
    } else if (numbers(4)) {
        // The JSON order is x, y, z, w but the glm constructor takes w first, hence j[3] in front.
        // Normalizing lets content give rounded components: [0, 0, 0.7, 0.7] becomes a unit
        // rotation of 90 degrees about z.
        out = glm::normalize(glm::quat(ToFloat(j[3], c), ToFloat(j[0], c), ToFloat(j[1], c), ToFloat(j[2], c)));
    } else {
        c.Fail("expected Euler angles [x, y, z] in degrees or a quaternion [x, y, z, w]");
    }
}
void FieldCodec<glm::quat>::WriteTo(const glm::quat& v, nlohmann::json& out, WriteContext&) {
    // A rotation read as a quaternion is also written as three angles, so the four-number form
    // does not survive a load and save.
    const glm::vec3 e = EulerFromQuaternion(v);
    out = nlohmann::json::array({e.x, e.y, e.z});
}

// ---- colours and layer masks ----

void FieldCodec<Color>::Read(const nlohmann::json& j, Color& out, ReadContext& c) {
    if (j.is_string()) {
        const std::string text = j.get<std::string>();
        // Alpha starts at 255 so that the six-digit form is opaque.
        unsigned r = 0, g = 0, b = 0, a = 255;
        int used = 0;
        // %n stores how many characters were consumed and does not count towards sscanf's result.
        // It catches short digits: "#12345G" has 7 characters and yields three values, but only 6
        // are consumed, so it is refused.
        const bool ok = (text.size() == 7 && std::sscanf(text.c_str(), "#%2x%2x%2x%n", &r, &g, &b, &used) == 3 && used == 7) ||
                        (text.size() == 9 && std::sscanf(text.c_str(), "#%2x%2x%2x%2x%n", &r, &g, &b, &a, &used) == 4 && used == 9);
        if (!ok) c.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + text + "\"");
        // Maps 0..255 onto 0..1: "#FF8000" gives 1, about 0.502, 0 and alpha 1.
        out = {float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, float(a) / 255.0f};
        return;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // With three channels given, the fourth keeps its 1, so alpha defaults to opaque.
        float channels[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) c.Fail("expected colour channels as numbers in 0..1");
            channels[i] = ToFloat(j[i], c);
            // Also stops numbers beyond the float range, which ToFloat has turned into an
            // infinity.
            if (channels[i] < 0 || channels[i] > 1) c.Fail("colour channel " + j[i].dump() + " is outside 0..1");
        }
        out = {channels[0], channels[1], channels[2], channels[3]};
        return;
    }
    c.Fail("expected a colour [r, g, b(, a)] or \"#RRGGBB\", got " + JsonKindName(j));
}
void FieldCodec<Color>::WriteTo(const Color& v, nlohmann::json& out, WriteContext&) {
    out = nlohmann::json::array({v.r, v.g, v.b, v.a});
}

void FieldCodec<LayerMask>::Read(const nlohmann::json& j, LayerMask& out, ReadContext& c) {
    // A negative number fails this test and ends in the "expected a list" failure below.
    if (j.is_number_unsigned() || (j.is_number_integer() && j.get<int64_t>() >= 0)) {
        const auto bits = j.get<uint64_t>();
        if (bits > 0xFFFFFFFFull) c.Fail("layer mask " + j.dump() + " does not fit 32 layers");
        out.value = uint32_t(bits);
        return;
    }
    if (!j.is_array()) c.Fail("expected a list of layer names, got " + JsonKindName(j));
    // Cleared first because the names are combined bit by bit. An empty list therefore gives a
    // mask of 0, and a repeated name changes nothing.
    out.value = 0;
    for (const auto& entry : j) {
        if (!entry.is_string()) c.Fail("expected a layer name, got " + JsonKindName(entry));
        const std::string name = entry.get<std::string>();
        const int layer = c.ResolveLayer(name);
        if (layer < 0) c.Fail("unknown layer " + QuotedExcerpt(name) + " (layers are named in layers.json)");
        // Layers 3 and 5 give 8 | 32 = 40.
        out.value |= uint32_t(1) << layer;
    }
}
// Written as the raw number, which Read accepts as well; a mask loaded from names is saved without
// them.
void FieldCodec<LayerMask>::WriteTo(const LayerMask& v, nlohmann::json& out, WriteContext&) {
    out = v.value;
}

}  // namespace engine
