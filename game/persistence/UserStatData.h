#pragma once
// UserStatData: the saved upgrade levels under "user_state_data": the character rank and the
// upgrade level of each of the three stats. Missing members read as 0.

#include <cstdint>

#include "engine/reflect/TypeBuilderFwd.h"

namespace game {

class UserStatData {
public:
    int32_t levelEntity = 0;  // the character's rank
    int32_t powerLevel = 0;   // indices into each stat's upgrade list
    int32_t criticalLevel = 0;
    int32_t armySizeLevel = 0;

    UserStatData() = default;
    UserStatData(int32_t levelEntity, int32_t powerLevel, int32_t criticalLevel, int32_t armySizeLevel)
        : levelEntity(levelEntity),
          powerLevel(powerLevel),
          criticalLevel(criticalLevel),
          armySizeLevel(armySizeLevel) {}

    int32_t GetLevelEntity() const { return levelEntity; }
    // Returns the stored value, so a caller can raise and use the rank in one expression.
    int32_t SetLevelEntity(int32_t value) { return levelEntity = value; }
    int32_t GetPowerLevel() const { return powerLevel; }
    void SetPowerLevel(int32_t value) { powerLevel = value; }
    int32_t GetCriticalLevel() const { return criticalLevel; }
    void SetCriticalLevel(int32_t value) { criticalLevel = value; }
    int32_t GetArmySizeLevel() const { return armySizeLevel; }
    void SetArmySizeLevel(int32_t value) { armySizeLevel = value; }

    static void Reflect(engine::TypeBuilder<UserStatData>& t);
};

}  // namespace game
