#pragma once
// The stable 32-bit hash that names animation states: FNV-1a over the UTF-8 bytes of the name
// (offset basis 0x811C9DC5, prime 0x01000193). Stable across runs, builds and platforms, so
// designers' names and code's constants always agree; "Idle" is 0x45AA17B3.

#include <cstdint>
#include <string_view>

namespace engine {

constexpr uint32_t HashStateName(std::string_view name) {
    uint32_t hash = 0x811C9DC5u;
    for (const char c : name) {
        hash ^= uint32_t(static_cast<unsigned char>(c));
        hash *= 0x01000193u;
    }
    return hash;
}

}  // namespace engine
