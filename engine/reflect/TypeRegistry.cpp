/*
 * Maps names to component and asset types, with a second index from a component's type object to
 * its entry. Registration aborts the process when one name is claimed by two different types, so a
 * name lookup cannot be ambiguous. Lookups return null for unknown names or types.
 */
#include "engine/reflect/TypeRegistry.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {
// Two classes with one short name would make content ambiguous: a programming error.
[[noreturn]] void DuplicateName(const std::string& name) {
    std::fprintf(stderr, "TypeRegistry: two types are registered as \"%s\"; give one a Name() in its Reflect\n",
                 name.c_str());
    std::abort();
}

template <class Map>
std::vector<std::string> SortedKeys(const Map& map) {
    std::vector<std::string> names;
    for (const auto& entry : map) names.push_back(entry.first);
    // Sorting makes the list independent of the order in which the map is iterated.
    std::sort(names.begin(), names.end());
    return names;
}
}  // namespace

void TypeRegistry::AddComponent(const std::string& name, ComponentTypeEntry entry) {
    auto [it, inserted] = _components.emplace(name, entry);
    // emplace leaves an existing entry alone, so registering the same type again under its name
    // passes and keeps the first entry.
    if (!inserted && it->second.type != entry.type) DuplicateName(name);
    // Keyed by the address of the type object; the latest registration replaces an earlier one
    // here.
    _componentsByType[entry.type] = entry;
}

void TypeRegistry::AddAsset(const std::string& name, AssetTypeEntry entry) {
    auto [it, inserted] = _assets.emplace(name, entry);
    if (!inserted && it->second.info != entry.info) DuplicateName(name);
}

const ComponentTypeEntry* TypeRegistry::FindComponent(std::string_view name) const {
    auto it = _components.find(std::string(name));
    return it == _components.end() ? nullptr : &it->second;
}

const ComponentTypeEntry* TypeRegistry::FindComponent(const ComponentType& type) const {
    auto it = _componentsByType.find(&type);
    return it == _componentsByType.end() ? nullptr : &it->second;
}

const AssetTypeEntry* TypeRegistry::FindAsset(std::string_view name) const {
    auto it = _assets.find(std::string(name));
    return it == _assets.end() ? nullptr : &it->second;
}

std::vector<std::string> TypeRegistry::ComponentNames() const { return SortedKeys(_components); }
std::vector<std::string> TypeRegistry::AssetNames() const { return SortedKeys(_assets); }

}  // namespace engine
