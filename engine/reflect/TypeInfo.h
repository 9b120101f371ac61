#pragma once
// The runtime description of a reflected type, built from its static Reflect:
//
//   struct Level {
//       float reward = 0;
//       bool hasBoss = false;
//       static void Reflect(TypeBuilder<Level>& t) {
//           t.Field("reward", &Level::reward).Range(0, 1e9)
//               .Field("hasBoss", &Level::hasBoss);
//       }
//   };

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/ComponentType.h"

namespace engine {

class Component;
class Object;
class ReadContext;
class WriteContext;

// The numbers a field accepts, both ends included. Every number in the field's value is held
// to it: a vector's axes, a list's entries, a map's values.
struct NumberRange {
    double min;
    double max;
};

// What the references of a field may point at beyond their type: an object (a template root,
// mostly) carrying each listed component. A gun's projectile template must be a projectile.
struct TargetRule {
    struct Carried {
        std::string name;
        bool (*matches)(const Component& component);
    };
    std::vector<Carried> components;

    // Empty when the target carries every listed component, else what it lacks.
    std::string Problem(Object& target) const;
    // "an object carrying MissileMover and MissileImpact"
    std::string Wanted() const;
};

class FieldInfo {
public:
    explicit FieldInfo(std::string name) : _name(std::move(name)) {}
    virtual ~FieldInfo() = default;
    const std::string& Name() const { return _name; }
    const std::optional<NumberRange>& Range() const { return _range; }
    const TargetRule* Targets() const { return _targets.get(); }

    // `object` points at the declaring type.
    virtual void Read(void* object, const nlohmann::json& value, ReadContext& context) const = 0;
    virtual void Write(const void* object, nlohmann::json& out, WriteContext& context) const = 0;
    virtual void Copy(const void* from, void* to, const RefRemap& remap) const = 0;

    // Fails through the context when a number in `value` is outside the field's range.
    void CheckRange(const nlohmann::json& value, ReadContext& context) const;

private:
    template <class T>
    friend class TypeBuilder;

    std::string _name;
    std::optional<NumberRange> _range;
    std::unique_ptr<const TargetRule> _targets;
};

class TypeInfo {
public:
    explicit TypeInfo(std::string name) : _name(std::move(name)) {}
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    const std::string& Name() const { return _name; }
    const TypeInfo* Base() const { return _base; }

    // Base fields first, then own fields, in declaration order.
    const FieldInfo* FindField(std::string_view name) const;
    std::vector<std::string> FieldNames() const;
    const ComponentOperation* FindOperation(std::string_view name) const;
    const std::vector<ComponentOperation>& Operations() const { return _operations; }

    // Reads a JSON object into the fields. Members not declared are an error unless the
    // context is lenient (saved records), which ignores them.
    void ReadObject(void* object, const nlohmann::json& value, ReadContext& context) const;
    void ReadMember(void* object, const std::string& name, const nlohmann::json& value, ReadContext& context) const;
    void WriteObject(const void* object, nlohmann::json& out, WriteContext& context) const;
    // Visits every field's written value in declaration order (base fields first).
    void WriteFields(const void* object, const std::function<void(const std::string&, nlohmann::json&)>& sink,
                     WriteContext& context) const;
    void CopyFields(const void* from, void* to, const RefRemap& remap) const;

private:
    template <class T>
    friend class TypeBuilder;

    std::string _name;
    const TypeInfo* _base = nullptr;
    void* (*_toBase)(void*) = nullptr;
    std::vector<std::unique_ptr<FieldInfo>> _fields;
    std::vector<ComponentOperation> _operations;
};

// The readable name of a C++ type: the class name without namespaces.
std::string ShortTypeName(const char* mangled);

// T's field table. Reflect.h defines it; T's .cpp emits it (`template struct EmittedTypes<T>;`),
// so a declaration is all a caller needs.
template <class T>
const TypeInfo& TypeOf();

}  // namespace engine
