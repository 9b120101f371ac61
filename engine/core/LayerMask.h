#pragma once
// Layers 0..31 with designer names (content/layers.json) and masks as bit sets over them.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

inline constexpr int kLayerCount = 32;

struct LayerMask {
    uint32_t value = 0;

    static constexpr LayerMask Everything() { return {0xFFFFFFFFu}; }
    static constexpr LayerMask Layer(int layer) { return {uint32_t(1) << layer}; }
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < kLayerCount && (value >> layer) & 1u; }
    friend constexpr bool operator==(LayerMask, LayerMask) = default;
    constexpr LayerMask operator|(LayerMask other) const { return {value | other.value}; }

    // Facades over the current engine's layer names; unknown names give -1 / no bit.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
};

class LayerTable {
public:
    LayerTable();
    void SetName(int layer, std::string name);
    const std::string& Name(int layer) const;
    int Find(std::string_view name) const;  // -1 when no layer has the name
    void Reset();

private:
    std::array<std::string, kLayerCount> _names;
};

}  // namespace engine
