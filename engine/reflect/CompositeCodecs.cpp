// The compiled halves of the codec templates: enums through their tables, references through
// their kind, and the walking of lists, maps and nested records.
#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/JsonText.h"

namespace engine {

// ---- enums ----

namespace {

// Reverse lookup from value to name, shared by the number check in ReadEnum and by both writers.
// When two names carry the same value, the one declared first is returned. The pointer aims into
// the table itself, so it is good for as long as the table lives; null means no member has the
// value.
const std::string* MemberName(int64_t value, const EnumTable& table) {
    for (const auto& [name, member] : table.members)
        if (member == value) return &name;
    return nullptr;
}

}  // namespace

// Matches the exact, case-sensitive name. Also used for enum map keys, which arrive as text. There
// is no return after the final Fail, so this code relies on Fail not coming back.
int64_t ReadEnumName(const std::string& name, const EnumTable& table, ReadContext& c) {
    for (const auto& [member, value] : table.members)
        if (member == name) return value;
    std::string known;
    // The separator goes in front of each entry but the first, giving "Power, ArmySize" for a
    // table of two.
    for (const auto& entry : table.members) known += (known.empty() ? "" : ", ") + entry.first;
    c.Fail("unknown value " + QuotedExcerpt(name) + (known.empty() ? "" : " (expected one of: " + known + ")"));
}

int64_t ReadEnum(const nlohmann::json& j, const EnumTable& table, ReadContext& c) {
    if (j.is_string()) return ReadEnumName(j.get<std::string>(), table, c);
    if (j.is_number_integer()) {
        const auto raw = j.get<int64_t>();
        // Named enums accept only their members; unnamed ones take any number.
        if (!table.members.empty() && !MemberName(raw, table)) c.Fail("no member has the value " + j.dump());
        return raw;
    }
    c.Fail("expected a name or a number, got " + JsonKindName(j));
}

// Values travel as int64, so an unsigned 64-bit member with its top bit set arrives here negative.
// isUnsigned restores it: -1 is written as 18446744073709551615.
void WriteEnum(int64_t value, bool isUnsigned, const EnumTable& table, nlohmann::json& out) {
    if (const std::string* name = MemberName(value, table))
        out = *name;
    else if (isUnsigned)
        out = uint64_t(value);
    else
        out = value;
}

std::string EnumKeyText(int64_t value, bool isUnsigned, const EnumTable& table) {
    if (const std::string* name = MemberName(value, table)) return *name;
    return isUnsigned ? std::to_string(uint64_t(value)) : std::to_string(value);
}

// ---- references ----

void ReadReference(const nlohmann::json& j, void* slot, const ReferenceKind& kind, NullReference null,
                   ReadContext& c) {
    if (j.is_null()) {
        if (null == NullReference::Rejected)
            c.Fail("null in a list of references to " + ShortTypeName(kind.mangledName) +
                   ": each entry must be the path of one");
        // Null needs no lookup, so the slot is cleared at once instead of through a request.
        kind.assign(slot, ObjectId{});
        return;
    }
    if (!j.is_string()) c.Fail("expected a reference (a path string) or null, got " + JsonKindName(j));
    ReferenceRequest request;
    request.text = j.get<std::string>();
    request.expectedType = ShortTypeName(kind.mangledName);
    request.accepts = kind.accepts;
    request.targets = c.ReferenceTargets();
    // The closure keeps the raw slot address, so the Ref must not move or die until the request is
    // resolved. That is why the list codec sizes its vector before reading any element.
    request.assign = [slot, assign = kind.assign](ObjectId id) { assign(slot, id); };
    c.RequestReference(std::move(request));
}

// Defined here because dynamic_cast needs the complete SceneObject, which the codec header only
// forward-declares.
template <>
const ReferenceKind& FieldCodec<Ref<SceneObject>>::Kind() {
    static const ReferenceKind kind{
        typeid(SceneObject).name(), [](Object* target) { return dynamic_cast<SceneObject*>(target) != nullptr; },
        [](void* slot, ObjectId id) { *static_cast<Ref<SceneObject>*>(slot) = Ref<SceneObject>::FromId(id); }};
    return kind;
}

void WriteReference(ObjectId id, nlohmann::json& out, WriteContext& c) { out = c.DescribeReference(id); }

// ---- lists and maps ----

size_t ReadArraySize(const nlohmann::json& j, ReadContext& c) {
    if (!j.is_array()) c.Fail("expected an array, got " + JsonKindName(j));
    return j.size();
}

// Unchecked access: the index must be below the size that ReadArraySize returned for the same
// array.
const nlohmann::json& ArrayElement(const nlohmann::json& array, size_t index) { return array[index]; }

void StartArray(nlohmann::json& out) { out = nlohmann::json::array(); }

// Appends a null placeholder and hands it out to be filled in place. The next append may
// reallocate the array and invalidate the reference, so finish one element before adding another.
nlohmann::json& AppendElement(nlohmann::json& array) {
    array.push_back(nullptr);
    return array.back();
}

void ReadMembers(const nlohmann::json& j, void* state, MemberVisitor visit, ReadContext& c) {
    if (!j.is_object()) c.Fail("expected an object (a map), got " + JsonKindName(j));
    for (auto it = j.begin(); it != j.end(); ++it) {
        // Lives for one iteration, so a failure inside visit is reported under this member's key
        // and the path is restored before the next one.
        PathScope scope(c, it.key());
        visit(state, it.key(), it.value(), c);
    }
}

void StartObject(nlohmann::json& out) { out = nlohmann::json::object(); }

// Creates the member as null when it is absent. Two keys with the same text share one member, and
// the later write replaces the earlier.
nlohmann::json& AddMember(nlohmann::json& object, const std::string& key) { return object[key]; }

// ---- nested records ----

void ReadRecord(const TypeInfo& type, void* record, const nlohmann::json& j, ReadContext& c) {
    if (!j.is_object()) c.Fail("expected an object, got " + JsonKindName(j));
    type.ReadObject(record, j, c);
}

void WriteRecord(const TypeInfo& type, const void* record, nlohmann::json& out, WriteContext& c) {
    // Drops whatever out held before, so the type's fields are written into an empty object.
    out = nlohmann::json::object();
    type.WriteObject(record, out, c);
}

}  // namespace engine
