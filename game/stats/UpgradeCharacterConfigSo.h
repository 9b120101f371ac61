#pragma once
// UpgradeCharacterConfigSo: one soldier model per rank, with the stat levels that would unlock
// it (rank-ups actually follow PlayerStat's milestones; nothing asks CanUnlockCharacter yet).
//   { "type": "UpgradeCharacterConfigSo", "model": "templates/soldiers/Soldier0.json",
//     "powerLevelRequirement": 0, "criticalLevelRequirement": 0, "armySizeRequirement": 0 }

#include <cstdint>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeBuilderFwd.h"

namespace game {

class UpgradeCharacterConfigSo : public engine::Asset {
public:
    engine::Ref<engine::SceneObject> model;  // the soldier template of this rank
    int32_t powerLevelRequirement = 0;
    int32_t criticalLevelRequirement = 0;
    int32_t armySizeRequirement = 0;

    static void Reflect(engine::TypeBuilder<UpgradeCharacterConfigSo>& t);

    bool CanUnlockCharacter(int powerLevel, int criticalLevel, int armySizeLevel) const {
        return powerLevel >= powerLevelRequirement && criticalLevel >= criticalLevelRequirement &&
               armySizeLevel >= armySizeRequirement;
    }

    std::string Validate() const override {
        if (model.IsNull()) return "model: a rank needs its soldier template";
        return {};
    }
};

}  // namespace game
