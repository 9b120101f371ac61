#pragma once
// FieldCodec<V>: how one value type is read from JSON, written back and copied. Every type a
// reflected field may have has a codec; a new value type needs one codec, nothing else.
//
// This header sees JSON only through its forward declaration, so the headers of components
// stay light. The codecs of the engine's value kinds are compiled once, in this module's .cpp
// files; the templates here (integers, enums, references, lists, maps, nested records) only
// adapt a type to those compiled bodies. A codec has
//   static void Read(const nlohmann::json& in, V& out, ReadContext&);
//   static void WriteTo(const V& in, nlohmann::json& out, WriteContext&);
//   static void Copy(const V& from, V& to, const RefRemap&);
// and, through WriteReturnsJson, `nlohmann::json Write(const V&, WriteContext&)` for code that
// has the whole JSON library. A hand-written codec elsewhere may define that Write instead of
// WriteTo; its header then includes <nlohmann/json.hpp> itself.

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <glm/fwd.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Color.h"
#include "engine/core/ComponentType.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/ReadContext.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

template <class T>
class TypeBuilder;

template <class T>
concept Reflected = requires(TypeBuilder<T>& builder) { T::Reflect(builder); };

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

std::string JsonKindName(const nlohmann::json& value);

template <class V, class Enable = void>
struct FieldCodec;

// The value-returning Write of a codec that writes in place. A template, so that only the code
// that calls it needs the complete JSON type.
template <class Codec, class V>
struct WriteReturnsJson {
    template <class Json = nlohmann::json>
    static Json Write(const V& value, WriteContext& context) {
        Json out;
        Codec::WriteTo(value, out, context);
        return out;
    }
};

// Writes with whichever form the codec has: in place (the engine's codecs), or returned (a
// hand-written codec whose header includes the JSON library).
template <class V>
void WriteValue(const V& value, nlohmann::json& out, WriteContext& context) {
    if constexpr (requires { FieldCodec<V>::WriteTo(value, out, context); })
        FieldCodec<V>::WriteTo(value, out, context);
    else
        out = FieldCodec<V>::Write(value, context);
}

// Plain values copy by assignment.
template <class V>
struct CopyByValue {
    static void Copy(const V& from, V& to, const RefRemap&) { to = from; }
};

// The plain value kinds, compiled in FieldCodec.cpp.
template <>
struct FieldCodec<bool> : CopyByValue<bool>, WriteReturnsJson<FieldCodec<bool>, bool> {
    static void Read(const nlohmann::json& in, bool& out, ReadContext& context);
    static void WriteTo(const bool& in, nlohmann::json& out, WriteContext& context);
};
template <>
struct FieldCodec<float> : CopyByValue<float>, WriteReturnsJson<FieldCodec<float>, float> {
    static void Read(const nlohmann::json& in, float& out, ReadContext& context);
    static void WriteTo(const float& in, nlohmann::json& out, WriteContext& context);
};
template <>
struct FieldCodec<double> : CopyByValue<double>, WriteReturnsJson<FieldCodec<double>, double> {
    static void Read(const nlohmann::json& in, double& out, ReadContext& context);
    static void WriteTo(const double& in, nlohmann::json& out, WriteContext& context);
};
template <>
struct FieldCodec<std::string> : CopyByValue<std::string>, WriteReturnsJson<FieldCodec<std::string>, std::string> {
    static void Read(const nlohmann::json& in, std::string& out, ReadContext& context);
    static void WriteTo(const std::string& in, nlohmann::json& out, WriteContext& context);
};
// Fixed-size float vectors as arrays, [x, y] / [x, y, z] / [x, y, z, w].
template <>
struct FieldCodec<glm::vec2> : CopyByValue<glm::vec2>, WriteReturnsJson<FieldCodec<glm::vec2>, glm::vec2> {
    static void Read(const nlohmann::json& in, glm::vec2& out, ReadContext& context);
    static void WriteTo(const glm::vec2& in, nlohmann::json& out, WriteContext& context);
};
template <>
struct FieldCodec<glm::vec3> : CopyByValue<glm::vec3>, WriteReturnsJson<FieldCodec<glm::vec3>, glm::vec3> {
    static void Read(const nlohmann::json& in, glm::vec3& out, ReadContext& context);
    static void WriteTo(const glm::vec3& in, nlohmann::json& out, WriteContext& context);
};
template <>
struct FieldCodec<glm::vec4> : CopyByValue<glm::vec4>, WriteReturnsJson<FieldCodec<glm::vec4>, glm::vec4> {
    static void Read(const nlohmann::json& in, glm::vec4& out, ReadContext& context);
    static void WriteTo(const glm::vec4& in, nlohmann::json& out, WriteContext& context);
};
// Rotations are written as Euler angles in degrees [x, y, z]; [x, y, z, w] is a quaternion.
template <>
struct FieldCodec<glm::quat> : CopyByValue<glm::quat>, WriteReturnsJson<FieldCodec<glm::quat>, glm::quat> {
    static void Read(const nlohmann::json& in, glm::quat& out, ReadContext& context);
    static void WriteTo(const glm::quat& in, nlohmann::json& out, WriteContext& context);
};
// Colours as [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> : CopyByValue<Color>, WriteReturnsJson<FieldCodec<Color>, Color> {
    static void Read(const nlohmann::json& in, Color& out, ReadContext& context);
    static void WriteTo(const Color& in, nlohmann::json& out, WriteContext& context);
};
// Masks as a list of layer names, or the raw bit set as a number.
template <>
struct FieldCodec<LayerMask> : CopyByValue<LayerMask>, WriteReturnsJson<FieldCodec<LayerMask>, LayerMask> {
    static void Read(const nlohmann::json& in, LayerMask& out, ReadContext& context);
    static void WriteTo(const LayerMask& in, nlohmann::json& out, WriteContext& context);
};

// ---- integers: one compiled reader for every width, given the type's range ----

struct IntegerRange {
    int64_t min;
    uint64_t max;
    template <class V>
    static constexpr IntegerRange Of() {
        return {int64_t(std::numeric_limits<V>::min()), uint64_t(std::numeric_limits<V>::max())};
    }
};

// The value's bits as a uint64 (two's complement for negatives); an integral float (3.0)
// counts as an integer.
uint64_t ReadInteger(const nlohmann::json& in, IntegerRange range, ReadContext& context);
uint64_t ReadIntegerKey(const std::string& key, IntegerRange range, ReadContext& context);
void WriteInteger(int64_t value, nlohmann::json& out);
void WriteUnsignedInteger(uint64_t value, nlohmann::json& out);

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>>
    : CopyByValue<V>, WriteReturnsJson<FieldCodec<V>, V> {
    static void Read(const nlohmann::json& in, V& out, ReadContext& context) {
        out = static_cast<V>(ReadInteger(in, IntegerRange::Of<V>(), context));
    }
    static void WriteTo(const V& in, nlohmann::json& out, WriteContext&) {
        if constexpr (std::is_signed_v<V>)
            WriteInteger(in, out);
        else
            WriteUnsignedInteger(in, out);
    }
};

// ---- enums: by name through the enum's table, or by number ----

int64_t ReadEnum(const nlohmann::json& in, const EnumTable& table, ReadContext& context);
int64_t ReadEnumName(const std::string& name, const EnumTable& table, ReadContext& context);
void WriteEnum(int64_t value, bool isUnsigned, const EnumTable& table, nlohmann::json& out);
// A member's name, else the number as text (map keys).
std::string EnumKeyText(int64_t value, bool isUnsigned, const EnumTable& table);

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> : CopyByValue<E>, WriteReturnsJson<FieldCodec<E>, E> {
    using Underlying = std::underlying_type_t<E>;
    static void Read(const nlohmann::json& in, E& out, ReadContext& context) {
        out = E(Underlying(ReadEnum(in, EnumTableOf<E>(), context)));
    }
    static void WriteTo(const E& in, nlohmann::json& out, WriteContext&) {
        WriteEnum(int64_t(Underlying(in)), std::is_unsigned_v<Underlying>, EnumTableOf<E>(), out);
    }
};

// ---- references: one compiled reader, given the target type's check ----

// What a reference field may point at; one per Ref<T> type.
struct ReferenceKind {
    const char* mangledName;                  // typeid(T).name(), for messages
    bool (*accepts)(Object* target);          // the target's type check
    void (*assign)(void* slot, ObjectId id);  // stores the resolved target into the Ref<T>
};

enum class NullReference { Allowed, Rejected };

void ReadReference(const nlohmann::json& in, void* slot, const ReferenceKind& kind, NullReference null,
                   ReadContext& context);
void WriteReference(ObjectId id, nlohmann::json& out, WriteContext& context);

template <class T>
struct FieldCodec<Ref<T>> : WriteReturnsJson<FieldCodec<Ref<T>>, Ref<T>> {
    static const ReferenceKind& Kind() {
        static const ReferenceKind kind{
            typeid(T).name(), [](Object* target) { return dynamic_cast<T*>(target) != nullptr; },
            [](void* slot, ObjectId id) { *static_cast<Ref<T>*>(slot) = Ref<T>::FromId(id); }};
        return kind;
    }
    // A single reference may be null (nothing wired); an entry of a list may not (see the list codec).
    static void Read(const nlohmann::json& in, Ref<T>& out, ReadContext& context,
                     NullReference null = NullReference::Allowed) {
        ReadReference(in, &out, Kind(), null, context);
    }
    static void WriteTo(const Ref<T>& in, nlohmann::json& out, WriteContext& context) {
        WriteReference(in.Id(), out, context);
    }
    static void Copy(const Ref<T>& from, Ref<T>& to, const RefRemap& remap) { to = Ref<T>::FromId(remap.Map(from.Id())); }
};

// A Ref<SceneObject> field is in nearly every component: its kind is compiled, so that their
// headers need not include the scene object.
class SceneObject;
template <>
const ReferenceKind& FieldCodec<Ref<SceneObject>>::Kind();

// ---- lists and maps: the JSON walking is compiled, the element codec is the template's ----

// The number of elements; fails unless `in` is an array.
size_t ReadArraySize(const nlohmann::json& in, ReadContext& context);
const nlohmann::json& ArrayElement(const nlohmann::json& array, size_t index);
void StartArray(nlohmann::json& out);
nlohmann::json& AppendElement(nlohmann::json& array);

// Calls visit(state, key, value) for each member, inside the member's path; fails unless `in`
// is an object.
using MemberVisitor = void (*)(void* state, const std::string& key, const nlohmann::json& value, ReadContext& context);
void ReadMembers(const nlohmann::json& in, void* state, MemberVisitor visit, ReadContext& context);
void StartObject(nlohmann::json& out);
nlohmann::json& AddMember(nlohmann::json& object, const std::string& key);

template <class V>
struct FieldCodec<std::vector<V>> : WriteReturnsJson<FieldCodec<std::vector<V>>, std::vector<V>> {
    static void Read(const nlohmann::json& in, std::vector<V>& out, ReadContext& context) {
        const size_t count = ReadArraySize(in, context);
        out.clear();
        // Sized before reading: references point into the elements while they wait to resolve.
        out.resize(count);
        for (size_t i = 0; i < count; ++i) {
            PathScope scope(context, "[" + std::to_string(i) + "]");
            // Code walks a list of references without null checks (the rounds of a level, the
            // pieces of a track), so a hole in one is a content error, not a crash later.
            if constexpr (IsRef<V>::value)
                FieldCodec<V>::Read(ArrayElement(in, i), out[i], context, NullReference::Rejected);
            else
                FieldCodec<V>::Read(ArrayElement(in, i), out[i], context);
        }
    }
    static void WriteTo(const std::vector<V>& in, nlohmann::json& out, WriteContext& context) {
        StartArray(out);
        for (const V& element : in) WriteValue(element, AppendElement(out), context);
    }
    static void Copy(const std::vector<V>& from, std::vector<V>& to, const RefRemap& remap) {
        to.resize(from.size());
        for (size_t i = 0; i < from.size(); ++i) FieldCodec<V>::Copy(from[i], to[i], remap);
    }
};

// Map keys are JSON member names: strings, integers written as text, or enum names.
template <class K>
K ReadMapKey(const std::string& key, ReadContext& context) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else if constexpr (std::is_enum_v<K>) {
        return K(std::underlying_type_t<K>(ReadEnumName(key, EnumTableOf<K>(), context)));
    } else {
        static_assert(std::is_integral_v<K> && !std::is_same_v<K, bool>, "map keys are strings, integers or enums");
        return static_cast<K>(ReadIntegerKey(key, IntegerRange::Of<K>(), context));
    }
}

template <class K>
std::string WriteMapKey(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else if constexpr (std::is_enum_v<K>) {
        using Underlying = std::underlying_type_t<K>;
        return EnumKeyText(int64_t(Underlying(key)), std::is_unsigned_v<Underlying>, EnumTableOf<K>());
    } else {
        return std::to_string(key);
    }
}

template <class MapType>
struct MapCodec : WriteReturnsJson<MapCodec<MapType>, MapType> {
    using K = typename MapType::key_type;
    using V = typename MapType::mapped_type;
    static void Read(const nlohmann::json& in, MapType& out, ReadContext& context) {
        out.clear();
        // Node-based maps keep element addresses, so pending references stay valid.
        ReadMembers(in, &out,
                    [](void* state, const std::string& key, const nlohmann::json& value, ReadContext& c) {
                        auto& map = *static_cast<MapType*>(state);
                        FieldCodec<V>::Read(value, map[ReadMapKey<K>(key, c)], c);
                    },
                    context);
    }
    static void WriteTo(const MapType& in, nlohmann::json& out, WriteContext& context) {
        StartObject(out);
        for (const auto& [key, value] : in) WriteValue(value, AddMember(out, WriteMapKey(key)), context);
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

// ---- nested records: any class with a field declaration that is not itself an engine object ----

void ReadRecord(const TypeInfo& type, void* record, const nlohmann::json& in, ReadContext& context);
void WriteRecord(const TypeInfo& type, const void* record, nlohmann::json& out, WriteContext& context);

template <class R>
struct FieldCodec<R, std::enable_if_t<Reflected<R> && !std::is_base_of_v<Object, R>>>
    : WriteReturnsJson<FieldCodec<R>, R> {
    static void Read(const nlohmann::json& in, R& out, ReadContext& context) { ReadRecord(TypeOf<R>(), &out, in, context); }
    static void WriteTo(const R& in, nlohmann::json& out, WriteContext& context) {
        WriteRecord(TypeOf<R>(), &in, out, context);
    }
    static void Copy(const R& from, R& to, const RefRemap& remap) { TypeOf<R>().CopyFields(&from, &to, remap); }
};

}  // namespace engine
