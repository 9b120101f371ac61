#pragma once
// PlayerStat: the squad leader's stats. When created it builds the stat container from the
// designer list and loads the saved upgrade levels into it (values come from the upgrade table
// row of each level); it applies bought upgrades, announces them, sizes the upgrade effects by
// the army, and raises the squad's rank when all three stat levels pass the next milestone.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/ParticleEffect.h"
#include "engine/core/Behaviour.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "game/stats/IStatSystem.h"
#include "game/stats/StatType.h"

namespace game {

class StatsUpgradeData;

class PlayerStat : public engine::Behaviour {
public:
    int32_t level = 0;  // the squad's rank, 0 to the number of milestones
    // Stat level (counted from 1) all three stats need for rank 0 -> 1, 1 -> 2, ...
    std::vector<int32_t> levelMilestones{5, 10, 15, 20};
    std::vector<Stat> statsConfig;
    // Indexed by StatType value.
    std::vector<engine::Ref<engine::ParticleEffect>> statUpgradeParticle;

    engine::CallbackList<StatType> OnStatUpgradeEvent;
    engine::CallbackList<int> OnLevelUpEvent;  // with the new rank

    // Shared with the army and the guns, which keep it beyond a call.
    std::shared_ptr<IStatSystem> StatSystem;

    int32_t Level() const { return level; }
    void SetLevel(int32_t value) { level = value; }

    void ApplyStatUpgrade(StatType statType, float newStat);
    // Called after every upgrade: ranks up by at most one.
    void EarnExperience();
    bool CanLevelUp() const;
    // True when every saved stat level, plus one, is at least levelRequirement.
    bool IsLevelRequirementMet(int levelRequirement) const;
    void CanScaleParticle();
    void LoadStatsFromPersistence();

    static void Reflect(engine::TypeBuilder<PlayerStat>& t);

protected:
    void Awake() override;
    void Start() override;

private:
    void LoadStat(const StatsUpgradeData& table, StatType statType, int32_t savedLevel);
};

}  // namespace game
