#pragma once
// TypeRegistry: the component and data-asset types content files may name, by name. Owned by
// the engine as a service; the game registers its types at start-up.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/ComponentType.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

struct ComponentTypeEntry {
    const ComponentType* type = nullptr;
    const TypeInfo* info = nullptr;
};

struct AssetTypeEntry {
    const TypeInfo* info = nullptr;
    std::function<std::unique_ptr<Asset>()> create;
};

class TypeRegistry {
public:
    template <class T>
    void RegisterComponent() {
        AddComponent(TypeOf<T>().Name(), {&ComponentTypeOf<T>(), &TypeOf<T>()});
    }
    template <class T>
    void RegisterAsset() {
        static_assert(std::is_base_of_v<Asset, T>, "RegisterAsset: T must derive from engine::Asset");
        AddAsset(TypeOf<T>().Name(), {&TypeOf<T>(), [] { return std::unique_ptr<Asset>(std::make_unique<T>()); }});
    }

    const ComponentTypeEntry* FindComponent(std::string_view name) const;
    const ComponentTypeEntry* FindComponent(const ComponentType& type) const;
    const AssetTypeEntry* FindAsset(std::string_view name) const;
    // For messages: the registered names, sorted.
    std::vector<std::string> ComponentNames() const;
    std::vector<std::string> AssetNames() const;

private:
    void AddComponent(const std::string& name, ComponentTypeEntry entry);
    void AddAsset(const std::string& name, AssetTypeEntry entry);

    std::unordered_map<std::string, ComponentTypeEntry> _components;
    std::unordered_map<const ComponentType*, ComponentTypeEntry> _componentsByType;
    std::unordered_map<std::string, AssetTypeEntry> _assets;
};

}  // namespace engine
