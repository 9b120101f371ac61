/*
 * Reads, writes and copies objects field by field through a type's table, and names the types.
 * Reading looks a member up in the type's own fields and then along the base chain, while writing
 * and copying run the base first and then the own fields. Each step into a base converts the
 * untyped object pointer with _toBase, because field access casts it straight to the owning type.
 * Range checks and target rules apply around the read of a single field.
 */
#include "engine/reflect/TypeInfo.h"

#include <cxxabi.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/NumberText.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/JsonText.h"
#include "engine/reflect/ReadContext.h"

namespace engine {

// Own fields are searched first, so one with the same name as a base field hides it.
const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const auto& field : _fields)
        if (field->Name() == name) return field.get();
    return _base ? _base->FindField(name) : nullptr;
}

std::vector<std::string> TypeInfo::FieldNames() const {
    std::vector<std::string> names = _base ? _base->FieldNames() : std::vector<std::string>{};
    for (const auto& field : _fields) names.push_back(field->Name());
    return names;
}

// No walk up the bases is needed: TypeBuilder::Base has already copied their operations into this
// list.
const ComponentOperation* TypeInfo::FindOperation(std::string_view name) const {
    for (const ComponentOperation& operation : _operations)
        if (operation.name == name) return &operation;
    return nullptr;
}

namespace {

// The references read inside one field take that field's rule, and only they.
class TargetScope {
public:
    TargetScope(ReadContext& context, const TargetRule* rule)
        : _context(context), _previous(context.ExchangeReferenceTargets(rule)) {}
    // Restoring in the destructor puts the outer field's rule back even when the read throws.
    ~TargetScope() { _context.ExchangeReferenceTargets(_previous); }
    TargetScope(const TargetScope&) = delete;
    TargetScope& operator=(const TargetScope&) = delete;

private:
    ReadContext& _context;
    const TargetRule* _previous;
};

// The first number of `value` outside [min, max], depth first; null when all are inside.
const nlohmann::json* NumberOutside(const nlohmann::json& value, const NumberRange& range) {
    if (value.is_number()) {
        // Integers are compared as doubles too, so those beyond 2^53 may be rounded first.
        const double number = value.get<double>();
        return number >= range.min && number <= range.max ? nullptr : &value;
    }
    // Iterating an object gives its member values. With a range of 0 to 10, [3, [4, 12], 20]
    // yields the 12. The result points into `value` and lives no longer than it.
    if (value.is_array() || value.is_object())
        for (const nlohmann::json& element : value)
            if (const nlohmann::json* outside = NumberOutside(element, range)) return outside;
    return nullptr;
}

}  // namespace

// Values without numbers pass, so a wrong JSON type is left for the field's own Read to judge.
void FieldInfo::CheckRange(const nlohmann::json& value, ReadContext& context) const {
    if (!_range) return;
    if (const nlohmann::json* outside = NumberOutside(value, *_range))
        context.ReportRangeProblem(JsonExcerpt(*outside) + " is outside the range " + FormatDouble(_range->min) + " to " +
                     FormatDouble(_range->max) + " of " + _name);
}

std::string TargetRule::Problem(Object& target) const {
    auto* object = dynamic_cast<SceneObject*>(&target);
    if (!object) return "is not an object";
    std::string missing;
    for (const Carried& wanted : components) {
        bool found = false;
        for (const auto& component : object->Components())
            found = found || (!component->IsDestroyed() && wanted.matches(*component));
        if (!found) missing += (missing.empty() ? "" : ", ") + wanted.name;
    }
    return missing.empty() ? std::string() : "(" + object->Name() + ") has no " + missing;
}

std::string TargetRule::Wanted() const {
    std::string names;
    // Three names read "A, B and C", two read "A and B".
    for (size_t i = 0; i < components.size(); ++i)
        names += (i == 0 ? "" : i + 1 == components.size() ? " and " : ", ") + components[i].name;
    return "an object carrying " + names;
}

void TypeInfo::ReadMember(void* object, const std::string& name, const nlohmann::json& value,
                          ReadContext& context) const {
    for (const auto& field : _fields) {
        if (field->Name() == name) {
            // Pushed before the range check so that a problem found there already carries the
            // member's name in its path.
            PathScope scope(context, name);
            field->CheckRange(value, context);
            TargetScope targets(context, field->Targets());
            field->Read(object, value, context);
            return;
        }
    }
    if (_base) {
        // Asking first keeps an unknown name at this level, where the error can name the actual
        // type and list its fields together with the inherited ones. Delegating blindly would
        // report the base instead.
        if (_base->FindField(name)) {
            _base->ReadMember(_toBase(object), name, value, context);
            return;
        }
    }
    // A lenient context falls through here and the member is ignored.
    if (context.IsStrict()) {
        std::string known;
        for (const std::string& field : FieldNames()) known += (known.empty() ? "" : ", ") + field;
        PathScope scope(context, name);
        context.Fail(_name + " has no field " + QuotedExcerpt(name) +
                     (known.empty() ? " (it has no serialized fields)" : " (fields: " + known + ")"));
    }
}

void TypeInfo::ReadObject(void* object, const nlohmann::json& value, ReadContext& context) const {
    if (!value.is_object()) context.Fail("expected an object for " + _name);
    // Only members present in the JSON are visited, so absent fields keep the value the object
    // already has.
    for (auto it = value.begin(); it != value.end(); ++it) ReadMember(object, it.key(), it.value(), context);
}

void TypeInfo::WriteObject(const void* object, nlohmann::json& out, WriteContext& context) const {
    WriteFields(object, [&](const std::string& name, nlohmann::json& value) { out[name] = std::move(value); }, context);
}

void TypeInfo::WriteFields(const void* object, const std::function<void(const std::string&, nlohmann::json&)>& sink,
                           WriteContext& context) const {
    // The const_cast is there because _toBase takes a plain void*; it only converts the address
    // and writes nothing.
    if (_base) _base->WriteFields(_toBase(const_cast<void*>(object)), sink, context);
    for (const auto& field : _fields) {
        // A fresh value for each field lets the sink move from it, as WriteObject does.
        nlohmann::json value;
        field->Write(object, value, context);
        sink(field->Name(), value);
    }
}

void TypeInfo::CopyFields(const void* from, void* to, const RefRemap& remap) const {
    if (_base) _base->CopyFields(_toBase(const_cast<void*>(from)), _toBase(to), remap);
    for (const auto& field : _fields) field->Copy(from, to, remap);
}

std::string ShortTypeName(const char* mangled) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    // __cxa_demangle allocates with malloc, so the buffer is released with free, which accepts the
    // null of a failed call. The name then stays mangled.
    std::free(demangled);
    // Drop namespaces outside template arguments: "Pattern::Observer::EventDispatcher" -> "EventDispatcher".
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i + 1 < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        if (name[i] == '>') --depth;
        // Only a "::" outside angle brackets moves the start: "game::Pool<game::Shot>" sets it to
        // 6 and gives "Pool<game::Shot>".
        if (depth == 0 && name[i] == ':' && name[i + 1] == ':') start = i + 2;
    }
    return name.substr(start);
}

}  // namespace engine
