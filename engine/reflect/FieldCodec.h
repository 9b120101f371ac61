#pragma once
// FieldCodec<V>: how one value type is read from JSON, written back and copied. Every type a
// reflected field may have has a codec here; a new value type needs one codec, nothing else.

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Color.h"
#include "engine/core/ComponentType.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/Rotation.h"
#include "engine/reflect/ReadContext.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

template <class T>
class TypeBuilder;
template <class T>
const TypeInfo& TypeOf();

// ---- enums: void ReflectEnum(EnumBuilder<E>&) next to the enum, found by argument lookup ----

template <class E>
class EnumBuilder {
public:
    EnumBuilder& Value(const char* name, E value) {
        values.emplace_back(name, value);
        return *this;
    }
    std::vector<std::pair<std::string, E>> values;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(EnumBuilder<E>& builder) { ReflectEnum(builder); };

template <class E>
const std::vector<std::pair<std::string, E>>& EnumValues() {
    static const auto values = [] {
        EnumBuilder<E> builder;
        if constexpr (NamedEnum<E>) ReflectEnum(builder);
        return builder.values;
    }();
    return values;
}

template <class E>
const char* EnumName(E value) {
    for (const auto& [name, member] : EnumValues<E>())
        if (member == value) return name.c_str();
    return nullptr;
}

template <class T>
concept Reflected = requires(TypeBuilder<T>& builder) { T::Reflect(builder); };

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

std::string JsonKindName(const nlohmann::json& value);

template <class V, class Enable = void>
struct FieldCodec;

// Plain values copy by assignment.
template <class V>
struct CopyByValue {
    static void Copy(const V& from, V& to, const RefRemap&) { to = from; }
};

template <>
struct FieldCodec<bool> : CopyByValue<bool> {
    static void Read(const nlohmann::json& j, bool& out, ReadContext& c) {
        if (!j.is_boolean()) c.Fail("expected true or false, got " + JsonKindName(j));
        out = j.get<bool>();
    }
    static nlohmann::json Write(const bool& v, WriteContext&) { return v; }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> : CopyByValue<V> {
    static void Read(const nlohmann::json& j, V& out, ReadContext& c) {
        if (j.is_number_integer()) {
            if (j.is_number_unsigned()) {
                const auto u = j.get<uint64_t>();
                if (u > uint64_t(std::numeric_limits<V>::max())) c.Fail("integer " + j.dump() + " is out of range");
                out = V(u);
                return;
            }
            const auto i = j.get<int64_t>();
            if (i < int64_t(std::numeric_limits<V>::min()) ||
                (i > 0 && uint64_t(i) > uint64_t(std::numeric_limits<V>::max())))
                c.Fail("integer " + j.dump() + " is out of range");
            out = V(i);
            return;
        }
        if (j.is_number_float()) {
            const double d = j.get<double>();
            if (std::floor(d) == d && std::abs(d) < 9e15) {
                Read(nlohmann::json(int64_t(d)), out, c);
                return;
            }
            c.Fail("expected an integer, got " + j.dump());
        }
        c.Fail("expected an integer, got " + JsonKindName(j));
    }
    static nlohmann::json Write(const V& v, WriteContext&) { return v; }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_floating_point_v<V>>> : CopyByValue<V> {
    static void Read(const nlohmann::json& j, V& out, ReadContext& c) {
        if (!j.is_number()) c.Fail("expected a number, got " + JsonKindName(j));
        out = V(j.get<double>());
    }
    static nlohmann::json Write(const V& v, WriteContext&) { return v; }
};

template <>
struct FieldCodec<std::string> : CopyByValue<std::string> {
    static void Read(const nlohmann::json& j, std::string& out, ReadContext& c) {
        if (!j.is_string()) c.Fail("expected a string, got " + JsonKindName(j));
        out = j.get<std::string>();
    }
    static nlohmann::json Write(const std::string& v, WriteContext&) { return v; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> : CopyByValue<E> {
    static void Read(const nlohmann::json& j, E& out, ReadContext& c) {
        if (j.is_string()) {
            const auto name = j.get<std::string>();
            for (const auto& [member, value] : EnumValues<E>()) {
                if (member == name) {
                    out = value;
                    return;
                }
            }
            std::string known;
            for (const auto& entry : EnumValues<E>()) known += (known.empty() ? "" : ", ") + entry.first;
            c.Fail("unknown value \"" + name + "\"" + (known.empty() ? "" : " (expected one of: " + known + ")"));
        }
        if (j.is_number_integer()) {
            const auto raw = j.get<int64_t>();
            const E value = E(raw);
            // Named enums accept only their members; unnamed ones take any number.
            if (!EnumValues<E>().empty() && !EnumName(value)) c.Fail("no member has the value " + j.dump());
            out = value;
            return;
        }
        c.Fail("expected a name or a number, got " + JsonKindName(j));
    }
    static nlohmann::json Write(const E& v, WriteContext&) {
        if (const char* name = EnumName(v)) return name;
        return static_cast<std::underlying_type_t<E>>(v);
    }
};

// Fixed-size float vectors as arrays, [x, y] / [x, y, z] / [x, y, z, w].
template <class V, int N>
struct FloatArrayCodec : CopyByValue<V> {
    static void Read(const nlohmann::json& j, V& out, ReadContext& c) {
        if (!j.is_array() || j.size() != size_t(N)) c.Fail("expected an array of " + std::to_string(N) + " numbers");
        for (int i = 0; i < N; ++i) {
            if (!j[size_t(i)].is_number()) c.Fail("expected an array of " + std::to_string(N) + " numbers");
            out[i] = j[size_t(i)].template get<float>();
        }
    }
    static nlohmann::json Write(const V& v, WriteContext&) {
        nlohmann::json out = nlohmann::json::array();
        for (int i = 0; i < N; ++i) out.push_back(v[i]);
        return out;
    }
};
template <>
struct FieldCodec<glm::vec2> : FloatArrayCodec<glm::vec2, 2> {};
template <>
struct FieldCodec<glm::vec3> : FloatArrayCodec<glm::vec3, 3> {};
template <>
struct FieldCodec<glm::vec4> : FloatArrayCodec<glm::vec4, 4> {};

// Rotations are written as Euler angles in degrees [x, y, z]; [x, y, z, w] is a quaternion.
template <>
struct FieldCodec<glm::quat> : CopyByValue<glm::quat> {
    static void Read(const nlohmann::json& j, glm::quat& out, ReadContext& c) {
        auto numbers = [&](size_t n) {
            if (!j.is_array() || j.size() != n) return false;
            for (const auto& e : j)
                if (!e.is_number()) return false;
            return true;
        };
        if (numbers(3)) {
            out = QuaternionFromEuler({j[0].get<float>(), j[1].get<float>(), j[2].get<float>()});
        } else if (numbers(4)) {
            out = glm::normalize(glm::quat(j[3].get<float>(), j[0].get<float>(), j[1].get<float>(), j[2].get<float>()));
        } else {
            c.Fail("expected Euler angles [x, y, z] in degrees or a quaternion [x, y, z, w]");
        }
    }
    static nlohmann::json Write(const glm::quat& v, WriteContext&) {
        const glm::vec3 e = EulerFromQuaternion(v);
        return nlohmann::json::array({e.x, e.y, e.z});
    }
};

// Colours as [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> : CopyByValue<Color> {
    static void Read(const nlohmann::json& j, Color& out, ReadContext& c);
    static nlohmann::json Write(const Color& v, WriteContext&);
};

// Masks as a list of layer names, or the raw bit set as a number.
template <>
struct FieldCodec<LayerMask> : CopyByValue<LayerMask> {
    static void Read(const nlohmann::json& j, LayerMask& out, ReadContext& c);
    static nlohmann::json Write(const LayerMask& v, WriteContext&);
};

template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(const nlohmann::json& j, Ref<T>& out, ReadContext& c) {
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        if (!j.is_string()) c.Fail("expected a reference (a path string) or null, got " + JsonKindName(j));
        ReferenceRequest request;
        request.text = j.get<std::string>();
        request.expectedType = ShortTypeName(typeid(T).name());
        request.accepts = [](Object* target) { return dynamic_cast<T*>(target) != nullptr; };
        Ref<T>* slot = &out;
        request.assign = [slot](ObjectId id) { *slot = Ref<T>::FromId(id); };
        c.RequestReference(std::move(request));
    }
    static nlohmann::json Write(const Ref<T>& v, WriteContext& c) { return c.DescribeReference(v.Id()); }
    static void Copy(const Ref<T>& from, Ref<T>& to, const RefRemap& remap) { to = Ref<T>::FromId(remap.Map(from.Id())); }
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static void Read(const nlohmann::json& j, std::vector<V>& out, ReadContext& c) {
        if (!j.is_array()) c.Fail("expected an array, got " + JsonKindName(j));
        out.clear();
        // Sized before reading: references point into the elements while they wait to resolve.
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            PathScope scope(c, "[" + std::to_string(i) + "]");
            FieldCodec<V>::Read(j[i], out[i], c);
        }
    }
    static nlohmann::json Write(const std::vector<V>& v, WriteContext& c) {
        nlohmann::json out = nlohmann::json::array();
        for (const V& e : v) out.push_back(FieldCodec<V>::Write(e, c));
        return out;
    }
    static void Copy(const std::vector<V>& from, std::vector<V>& to, const RefRemap& remap) {
        to.resize(from.size());
        for (size_t i = 0; i < from.size(); ++i) FieldCodec<V>::Copy(from[i], to[i], remap);
    }
};

// Map keys are JSON member names: strings, integers written as text, or enum names.
template <class K>
K ReadMapKey(const std::string& key, ReadContext& c) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else if constexpr (std::is_enum_v<K>) {
        K value{};
        FieldCodec<K>::Read(nlohmann::json(key), value, c);
        return value;
    } else {
        static_assert(std::is_integral_v<K>, "map keys are strings, integers or enums");
        size_t used = 0;
        long long parsed = 0;
        try {
            parsed = std::stoll(key, &used);
        } catch (...) {
            used = 0;
        }
        if (used != key.size() || key.empty()) c.Fail("map key \"" + key + "\" is not an integer");
        K value{};
        FieldCodec<K>::Read(nlohmann::json(parsed), value, c);
        return value;
    }
}

template <class K>
std::string WriteMapKey(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else if constexpr (std::is_enum_v<K>) {
        if (const char* name = EnumName(key)) return name;
        return std::to_string(static_cast<std::underlying_type_t<K>>(key));
    } else {
        return std::to_string(key);
    }
}

template <class MapType>
struct MapCodec {
    using K = typename MapType::key_type;
    using V = typename MapType::mapped_type;
    static void Read(const nlohmann::json& j, MapType& out, ReadContext& c) {
        if (!j.is_object()) c.Fail("expected an object (a map), got " + JsonKindName(j));
        out.clear();
        // Node-based maps keep element addresses, so pending references stay valid.
        for (auto it = j.begin(); it != j.end(); ++it) {
            PathScope scope(c, it.key());
            FieldCodec<V>::Read(it.value(), out[ReadMapKey<K>(it.key(), c)], c);
        }
    }
    static nlohmann::json Write(const MapType& v, WriteContext& c) {
        nlohmann::json out = nlohmann::json::object();
        for (const auto& [key, value] : v) out[WriteMapKey(key)] = FieldCodec<V>::Write(value, c);
        return out;
    }
    static void Copy(const MapType& from, MapType& to, const RefRemap& remap) {
        to.clear();
        for (const auto& [key, value] : from) FieldCodec<V>::Copy(value, to[key], remap);
    }
};
template <class K, class V>
struct FieldCodec<std::map<K, V>> : MapCodec<std::map<K, V>> {};
template <class K, class V>
struct FieldCodec<std::unordered_map<K, V>> : MapCodec<std::unordered_map<K, V>> {};

// Nested records: any class with a field declaration that is not itself an engine object.
template <class R>
struct FieldCodec<R, std::enable_if_t<Reflected<R> && !std::is_base_of_v<Object, R>>> {
    static void Read(const nlohmann::json& j, R& out, ReadContext& c) {
        if (!j.is_object()) c.Fail("expected an object, got " + JsonKindName(j));
        TypeOf<R>().ReadObject(&out, j, c);
    }
    static nlohmann::json Write(const R& v, WriteContext& c) {
        nlohmann::json out = nlohmann::json::object();
        TypeOf<R>().WriteObject(&v, out, c);
        return out;
    }
    static void Copy(const R& from, R& to, const RefRemap& remap) { TypeOf<R>().CopyFields(&from, &to, remap); }
};

}  // namespace engine
