#pragma once
// What a PickupObject gives. Stored as a 32-bit integer; only Weapon pickups do anything.

#include <cstdint>

#include "engine/reflect/EnumNames.h"


namespace game {

enum class ItemType : int32_t { Weapon = 0, Coin = 1 };

inline void ReflectEnum(engine::EnumBuilder<ItemType>& e) {
    e.Value("Weapon", ItemType::Weapon).Value("Coin", ItemType::Coin);
}

}  // namespace game
