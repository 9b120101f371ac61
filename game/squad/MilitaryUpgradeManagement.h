#pragma once
// MilitaryUpgradeManagement: the squad's rank and the soldier template that goes with it, on the
// leader. The army makes every new soldier from AgentTemplate; a rank-up swaps every soldier
// for the new model, and a bought army-size level adds one soldier.

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeBuilderFwd.h"
#include "game/stats/StatType.h"
#include "game/stats/UpgradeCharacterConfigSo.h"

namespace game {

class MilitaryUnitManager;
class SoldierAgent;

class MilitaryUpgradeManagement : public engine::Behaviour {
public:
    engine::Ref<MilitaryUnitManager> militaryUnitManager;  // found on the same object
    // One soldier model per rank, index = rank.
    std::vector<engine::Ref<UpgradeCharacterConfigSo>> agentsUpgradeData;
    int32_t Rank = 0;
    engine::Ref<engine::SceneObject> AgentTemplate;

    static void Reflect(engine::TypeBuilder<MilitaryUpgradeManagement>& t);

    // The new rank's model, then every soldier replaced by one made from it.
    void MilitaryLevelingUp(int level);
    // ArmySize adds one soldier, past the troop limit if need be; the other stats do nothing.
    void UpgradeForMilitary(StatType statType);
    // Replaces every soldier, whichever one is passed.
    void UpgradeSoldier(SoldierAgent& soldier);

protected:
    // Rank from the saved rank (a rank the table does not hold is an error and is clamped).
    void Awake() override;

private:
    void SelectRank(int rank, const char* source);
};

}  // namespace game
