#pragma once
// The squad's three stats. The values double as indices (upgrade buttons, upgrade effects).

#include <cstdint>

#include "engine/reflect/EnumNames.h"
#include "engine/reflect/TypeBuilderFwd.h"

namespace game {

enum class StatType : int32_t { Power = 0, ArmySize = 1, Critical = 2 };

inline void ReflectEnum(engine::EnumBuilder<StatType>& e) {
    e.Value("Power", StatType::Power).Value("ArmySize", StatType::ArmySize).Value("Critical", StatType::Critical);
}

// One configured stat and its starting value (designer data).
struct Stat {
    StatType statType = StatType::Power;
    float baseValue = 0;

    static void Reflect(engine::TypeBuilder<Stat>& t);
};

}  // namespace game
