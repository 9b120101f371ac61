/*
 * Keeps the 32 layer names in a fixed array and turns names into indices and bit masks. The static
 * lookups ask the table of whichever engine is current at the call.
 */
#include "engine/core/LayerMask.h"

#include "engine/core/Engine.h"

namespace engine {

LayerTable::LayerTable() { Reset(); }

void LayerTable::Reset() {
    _names = {};
    _names[0] = "Default";
}

void LayerTable::SetName(int layer, std::string name) {
    assert(layer >= 0 && layer < kLayerCount && "SetName: layers are 0..31");
    _names[size_t(layer)] = std::move(name);
}

const std::string& LayerTable::Name(int layer) const {
    static const std::string none;
    if (layer < 0 || layer >= kLayerCount) return none;
    return _names[size_t(layer)];
}

int LayerTable::Find(std::string_view name) const {
    // Unnamed layers hold empty strings, so an empty query would otherwise match the first of
    // them.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (_names[size_t(i)] == name) return i;
    return -1;
}

int LayerMask::NameToLayer(std::string_view name) { return Engine::Current().Layers().Find(name); }
std::string LayerMask::LayerToName(int layer) { return Engine::Current().Layers().Name(layer); }

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        // Names found at layers 0 and 3 give 0b1001; the test keeps -1 out of the shift.
        if (layer >= 0) mask.value |= uint32_t(1) << layer;
    }
    return mask;
}

}  // namespace engine
