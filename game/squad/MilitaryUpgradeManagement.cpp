/*
 * Turns a rank into the soldier template that MilitaryUnitManager builds from, and passes upgrades
 * on to that manager. SelectRank sets Rank and AgentTemplate together, first from the save in
 * Awake and later from a level-up. Choosing a template does not touch soldiers already out; the
 * army swap that follows does.
 */
#include "game/squad/MilitaryUpgradeManagement.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/squad/MilitaryUnitManager.h"

namespace game {

void MilitaryUpgradeManagement::Awake() {
    militaryUnitManager = engine::Ref<MilitaryUnitManager>(Owner().GetComponent<MilitaryUnitManager>());
    SelectRank(DataPersistenceManager::LoadLevelEntity(), "the saved rank (levelEntity)");
}

void MilitaryUpgradeManagement::SelectRank(int rank, const char* source) {
    const int count = int(agentsUpgradeData.size());
    if (count == 0) {
        engine::Log::Error("MilitaryUpgradeManagement on \"" + Owner().Name() +
                           "\": agentsUpgradeData is empty; there is no soldier template");
        Rank = rank;
        AgentTemplate = nullptr;
        return;
    }
    if (rank < 0 || rank >= count) {
        // The empty table has returned above, so count - 1 is at least 0 and the clamp range is
        // valid. With 4 ranks, 6 becomes 3 and -2 becomes 0.
        const int clamped = std::clamp(rank, 0, count - 1);
        engine::Log::Error("MilitaryUpgradeManagement on \"" + Owner().Name() + "\": " + source + " " +
                           std::to_string(rank) + " is outside agentsUpgradeData (0 to " + std::to_string(count - 1) +
                           "); using rank " + std::to_string(clamped));
        rank = clamped;
    }
    Rank = rank;
    const UpgradeCharacterConfigSo* config = agentsUpgradeData[size_t(rank)].Get();
    // An entry that is not set leaves the template null, and the army then makes no soldier.
    AgentTemplate = config ? config->model : engine::Ref<engine::SceneObject>();
}

void MilitaryUpgradeManagement::MilitaryLevelingUp(int level) {
    // The rank is chosen first because the swap makes each soldier from AgentTemplate; the other
    // way round the old model would come back.
    SelectRank(level, "rank");
    if (MilitaryUnitManager* manager = militaryUnitManager.Get()) manager->RequestAgentChangeForMilitary();
}

void MilitaryUpgradeManagement::UpgradeForMilitary(StatType statType) {
    if (statType != StatType::ArmySize) return;
    if (MilitaryUnitManager* manager = militaryUnitManager.Get()) manager->AddSoldierToMilitary();
}

void MilitaryUpgradeManagement::UpgradeSoldier(SoldierAgent&) {
    if (MilitaryUnitManager* manager = militaryUnitManager.Get()) manager->RequestAgentChangeForMilitary();
}

void MilitaryUpgradeManagement::Reflect(engine::TypeBuilder<MilitaryUpgradeManagement>& t) {
    t.Field("agentsUpgradeData", &MilitaryUpgradeManagement::agentsUpgradeData);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::MilitaryUpgradeManagement>;
