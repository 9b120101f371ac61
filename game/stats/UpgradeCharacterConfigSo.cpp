#include "game/stats/UpgradeCharacterConfigSo.h"

#include "engine/reflect/Reflect.h"

namespace game {

void UpgradeCharacterConfigSo::Reflect(engine::TypeBuilder<UpgradeCharacterConfigSo>& t) {
    t.Field("model", &UpgradeCharacterConfigSo::model)
        .Field("powerLevelRequirement", &UpgradeCharacterConfigSo::powerLevelRequirement).Range(0, 1e6)
        .Field("criticalLevelRequirement", &UpgradeCharacterConfigSo::criticalLevelRequirement).Range(0, 1e6)
        .Field("armySizeRequirement", &UpgradeCharacterConfigSo::armySizeRequirement).Range(0, 1e6);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::UpgradeCharacterConfigSo>;
