#pragma once
// StatSystem: the plain stat container behind IStatSystem. It holds exactly the stats it was
// built with; the builder turns a designer list of stats into one.

#include <map>
#include <memory>
#include <vector>

#include "game/stats/IStatSystem.h"
#include "game/stats/StatType.h"

namespace game {

class StatSystem : public IStatSystem {
public:
    class Builder {
    public:
        Builder& WithStats(std::vector<Stat> statList);
        // A type named twice is a data error: the first entry wins and an error names the type.
        std::shared_ptr<StatSystem> Build() const;

    private:
        std::vector<Stat> stats;
    };

    const std::map<StatType, float>& Stats() const override { return _stats; }
    std::map<StatType, float>& Stats() { return _stats; }

    void ModifierStatValue(StatType statType, float newValue) override;
    float GetStatAt(StatType statType) const override;
    // Adds a stat that is not held yet; one already held keeps its value (reported as an error,
    // like a duplicate in the builder's list).
    void AddNewStat(const Stat& stat) override;

private:
    std::map<StatType, float> _stats;
};

}  // namespace game
