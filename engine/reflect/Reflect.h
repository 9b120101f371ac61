#pragma once
// The field declaration of a type, and the runtime type of every component built from it.
// TypeOf<T>() builds a type's description once, on first use, and never changes it: it is
// metadata like a vtable, not world state, so it may outlive any one Engine.
// A header declares its type's table, `static void Reflect(TypeBuilder<T>& t);`, with
// TypeBuilderFwd.h; the type's .cpp includes this header, writes the table and emits the types
// (EmittedTypes below).

#include <cassert>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

template <class Owner, class V>
class TypedField final : public FieldInfo {
public:
    TypedField(std::string name, V Owner::*member) : FieldInfo(std::move(name)), _member(member) {}

    void Read(void* object, const nlohmann::json& value, ReadContext& context) const override {
        FieldCodec<V>::Read(value, static_cast<Owner*>(object)->*_member, context);
    }
    void Write(const void* object, nlohmann::json& out, WriteContext& context) const override {
        WriteValue(static_cast<const Owner*>(object)->*_member, out, context);
    }
    void Copy(const void* from, void* to, const RefRemap& remap) const override {
        FieldCodec<V>::Copy(static_cast<const Owner*>(from)->*_member, static_cast<Owner*>(to)->*_member, remap);
    }

private:
    V Owner::*_member;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : _info(info) {}

    // A serialized field. The default value is the member's initializer.
    template <class C, class V>
    TypeBuilder& Field(const char* name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>, "Field: the member must belong to the type or a base");
        V T::*own = static_cast<V T::*>(member);
        _info._fields.push_back(std::make_unique<TypedField<T, V>>(name, own));
        return *this;
    }

    // The numbers the field just declared accepts, both ends included; content outside them is
    // an error naming the file, the path and the field. Bound every number whose extremes the
    // game cannot survive (sizes, counts, speeds, rates, rewards).
    TypeBuilder& Range(double min, double max) {
        assert(!_info._fields.empty() && min <= max && "Range: call it right after the Field it bounds, min <= max");
        _info._fields.back()->_range = NumberRange{min, max};
        return *this;
    }

    // The references of the field just declared must point at objects carrying each of these
    // components (a gun's projectile template: a MissileMover and a MissileImpact).
    template <class... Cs>
    TypeBuilder& Carrying() {
        static_assert(sizeof...(Cs) > 0 && (std::is_base_of_v<Component, Cs> && ...),
                      "Carrying: list the component types the target must have");
        assert(!_info._fields.empty() && "Carrying: call it right after the reference Field it restricts");
        auto rule = std::make_unique<TargetRule>();
        (rule->components.push_back({TypeOf<Cs>().Name(),
                                     [](const Component& c) { return dynamic_cast<const Cs*>(&c) != nullptr; }}),
         ...);
        _info._fields.back()->_targets = std::move(rule);
        return *this;
    }

    // Takes over the fields and operations of a reflected base class (listed before ours).
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T> && Reflected<B>, "Base: B must be a reflected base of the type");
        _info._base = &TypeOf<B>();
        _info._toBase = [](void* object) -> void* { return static_cast<B*>(static_cast<T*>(object)); };
        for (const ComponentOperation& operation : TypeOf<B>().Operations()) _info._operations.push_back(operation);
        return *this;
    }

    // An operation designers may wire to events (button clicks, page events...).
    template <class C>
    TypeBuilder& Operation(const char* name, void (C::*method)()) {
        static_assert(std::is_base_of_v<Component, T>, "Operation: only components have wired operations");
        _info._operations.push_back({name, [method](Component& component) { (static_cast<T&>(component).*method)(); }});
        return *this;
    }

    // The name content files use for the type; the class name by default.
    TypeBuilder& Name(std::string name) {
        _info._name = std::move(name);
        return *this;
    }

private:
    TypeInfo& _info;
};

template <class T>
const TypeInfo& TypeOf() {
    static const TypeInfo* info = [] {
        auto* built = new TypeInfo(ShortTypeName(typeid(T).name()));
        if constexpr (Reflected<T>) {
            TypeBuilder<T> builder(*built);
            T::Reflect(builder);
        } else {
            static_assert(!requires { &T::Reflect; },
                          "this type inherits Reflect from a base: declare its own "
                          "static void Reflect(TypeBuilder<T>& t) that starts with t.Base<TheBase>()");
        }
        return built;
    }();
    return *info;
}

// The component types built from a field declaration, which they expose to tools.
class ReflectedComponentTypeBase : public ComponentType {
public:
    virtual const TypeInfo& Info() const = 0;
};

template <class T>
class ReflectedComponentType final : public ReflectedComponentTypeBase {
public:
    const TypeInfo& Info() const override { return TypeOf<T>(); }
    const std::string& Name() const override { return TypeOf<T>().Name(); }
    std::unique_ptr<Component> Create() const override { return std::make_unique<T>(); }
    void CopyFields(const Component& from, Component& to, const RefRemap& remap) const override {
        TypeOf<T>().CopyFields(&static_cast<const T&>(from), &static_cast<T&>(to), remap);
    }
    const ComponentOperation* FindOperation(std::string_view name) const override {
        return TypeOf<T>().FindOperation(name);
    }
};

template <class T>
const ComponentType& ComponentTypeOf() {
    static_assert(std::is_base_of_v<Component, T>, "ComponentTypeOf: T must be a component");
    static_assert(std::is_default_constructible_v<T>, "components need a default constructor (fields have defaults)");
    static const ReflectedComponentType<T> type;
    return type;
}

template <class T>
constexpr auto ComponentTypeIfAny() -> const ComponentType& (*)() {
    if constexpr (std::is_base_of_v<Component, T> && std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        return &ComponentTypeOf<T>;
    else
        return nullptr;
}

// Explicitly instantiated (`template struct engine::EmittedTypes<T>;`) in the .cpp that writes
// T's field table, it emits there T's type description and, for a component a scene can add,
// its component type: a program that adds the component, or reads the type, links without a
// definition of its own, so only that .cpp has to include this header.
template <class T>
struct EmittedTypes {
    static const TypeInfo& (*const typeOf)();
    static const ComponentType& (*const componentTypeOf)();
};
template <class T>
const TypeInfo& (*const EmittedTypes<T>::typeOf)() = &TypeOf<T>;
template <class T>
const ComponentType& (*const EmittedTypes<T>::componentTypeOf)() = ComponentTypeIfAny<T>();

}  // namespace engine
