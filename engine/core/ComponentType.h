#pragma once
// ComponentType: what the engine needs to know about a component class at run time: its name,
// how to make a fresh one, how to copy its serialized fields (for Instantiate), which
// and which operations designers may wire to events.
// engine/reflect builds one per class from the class's field declaration.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;

// Maps ids inside a copied tree to the ids of their copies; anything else maps to itself.
class RefRemap {
public:
    virtual ~RefRemap() = default;
    virtual ObjectId Map(ObjectId id) const = 0;
};

struct ComponentOperation {
    std::string name;
    std::function<void(Component&)> call;
};

class ComponentType {
public:
    virtual ~ComponentType() = default;

    virtual const std::string& Name() const = 0;
    virtual std::unique_ptr<Component> Create() const = 0;
    virtual void CopyFields(const Component& from, Component& to, const RefRemap& remap) const = 0;
    virtual const ComponentOperation* FindOperation(std::string_view name) const = 0;
};

// Defined by engine/reflect/Reflect.h; a component's .cpp emits its own with
// `template struct engine::EmittedTypes<T>;`. A link error naming this function means a file
// added a component whose type nothing emitted: include Reflect.h there.
template <class T>
const ComponentType& ComponentTypeOf();

}  // namespace engine
