#pragma once
// WeaponFactory: an abstract kind of data asset kept for designers' future weapon kinds; it has
// no fields and nothing uses it yet, so no content can name it.

#include "engine/core/Asset.h"

namespace game {

class WeaponFactory : public engine::Asset {
public:
    ~WeaponFactory() override = 0;
};

inline WeaponFactory::~WeaponFactory() = default;

}  // namespace game
