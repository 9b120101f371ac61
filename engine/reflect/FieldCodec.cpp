#include "engine/reflect/FieldCodec.h"

#include <cstdio>

namespace engine {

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

void FieldCodec<Color>::Read(const nlohmann::json& j, Color& out, ReadContext& c) {
    if (j.is_string()) {
        const std::string text = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        int used = 0;
        const bool ok = (text.size() == 7 && std::sscanf(text.c_str(), "#%2x%2x%2x%n", &r, &g, &b, &used) == 3 && used == 7) ||
                        (text.size() == 9 && std::sscanf(text.c_str(), "#%2x%2x%2x%2x%n", &r, &g, &b, &a, &used) == 4 && used == 9);
        if (!ok) c.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + text + "\"");
        out = {float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, float(a) / 255.0f};
        return;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float channels[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) c.Fail("expected colour channels as numbers in 0..1");
            channels[i] = j[i].get<float>();
            if (channels[i] < 0 || channels[i] > 1) c.Fail("colour channel " + j[i].dump() + " is outside 0..1");
        }
        out = {channels[0], channels[1], channels[2], channels[3]};
        return;
    }
    c.Fail("expected a colour [r, g, b(, a)] or \"#RRGGBB\", got " + JsonKindName(j));
}

nlohmann::json FieldCodec<Color>::Write(const Color& v, WriteContext&) {
    return nlohmann::json::array({v.r, v.g, v.b, v.a});
}

void FieldCodec<LayerMask>::Read(const nlohmann::json& j, LayerMask& out, ReadContext& c) {
    if (j.is_number_unsigned() || (j.is_number_integer() && j.get<int64_t>() >= 0)) {
        const auto bits = j.get<uint64_t>();
        if (bits > 0xFFFFFFFFull) c.Fail("layer mask " + j.dump() + " does not fit 32 layers");
        out.value = uint32_t(bits);
        return;
    }
    if (!j.is_array()) c.Fail("expected a list of layer names, got " + JsonKindName(j));
    out.value = 0;
    for (const auto& entry : j) {
        if (!entry.is_string()) c.Fail("expected a layer name, got " + JsonKindName(entry));
        const std::string name = entry.get<std::string>();
        const int layer = c.ResolveLayer(name);
        if (layer < 0) c.Fail("unknown layer \"" + name + "\" (layers are named in layers.json)");
        out.value |= uint32_t(1) << layer;
    }
}

nlohmann::json FieldCodec<LayerMask>::Write(const LayerMask& v, WriteContext&) { return v.value; }

}  // namespace engine
