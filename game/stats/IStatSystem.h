#pragma once
// IStatSystem: a map from stat to value. A stat that is not configured reads 0 and cannot be set.

#include <map>

#include "game/stats/StatType.h"

namespace game {

class IStatSystem {
public:
    virtual ~IStatSystem() = default;
    virtual const std::map<StatType, float>& Stats() const = 0;
    // Replaces the value of a configured stat; does nothing for one that is not configured.
    virtual void ModifierStatValue(StatType statType, float newValue) = 0;
    virtual float GetStatAt(StatType statType) const = 0;
    virtual void AddNewStat(const Stat& stat) = 0;
};

}  // namespace game
