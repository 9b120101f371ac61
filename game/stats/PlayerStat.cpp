/*
 * Keeps the leader's current stat values in a shared container, while the saved data holds upgrade
 * levels that the scene's upgrade table turns into values. Awake must run first, because the
 * methods that use StatSystem dereference it unchecked. ApplyStatUpgrade changes only the value in
 * the container, whereas the rank checks read the saved levels, so a bought level counts towards a
 * rank only if it is saved before EarnExperience is called.
 */
#include "game/stats/PlayerStat.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/Reflect.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/stats/GameData.h"
#include "game/stats/StatSystem.h"
#include "game/stats/StatsUpgradeData.h"

namespace game {

namespace {

std::string StatLogName(StatType statType) {
    if (const char* name = engine::EnumName(statType)) return name;
    return std::to_string(static_cast<int32_t>(statType));
}

}  // namespace

void PlayerStat::Awake() {
    StatSystem = game::StatSystem::Builder().WithStats(statsConfig).Build();
    level = 0;
    // Loading follows Build because ModifierStatValue changes only stats already held; one missing
    // from statsConfig still reads 0 afterwards.
    LoadStatsFromPersistence();
}

void PlayerStat::Start() { CanScaleParticle(); }

void PlayerStat::LoadStatsFromPersistence() {
    const int32_t savedRank = DataPersistenceManager::LoadLevelEntity();
    const auto topRank = static_cast<int32_t>(levelMilestones.size());
    level = savedRank;
    // With the four default milestones a saved 7 becomes 4 and a saved -1 becomes 0. Only the
    // field is corrected here; the saved rank stays as it was.
    if (savedRank < 0 || savedRank > topRank) {
        level = savedRank < 0 ? 0 : topRank;
        engine::Log::Error("PlayerStat: the saved rank " + std::to_string(savedRank) + " is outside 0.." +
                           std::to_string(topRank) + "; using rank " + std::to_string(level));
    }

    GameData* gameData = GameData::Instance();
    const StatsUpgradeData* table = gameData ? gameData->StatsUpgradeData.Get() : nullptr;
    if (!table) {
        engine::Log::Error(
            "PlayerStat: no GameData with a StatsUpgradeData table in the scene; the stats keep "
            "their configured values");
        return;
    }
    LoadStat(*table, StatType::Power, DataPersistenceManager::LoadPowerLevel());
    LoadStat(*table, StatType::Critical, DataPersistenceManager::LoadCriticalLevel());
    LoadStat(*table, StatType::ArmySize, DataPersistenceManager::LoadArmySizeLevel());
}

void PlayerStat::LoadStat(const StatsUpgradeData& table, StatType statType, int32_t savedLevel) {
    const std::vector<StatUpgrade>* found = &table.RowsOf(statType);
    // This must come before lastRow is used: with no rows it would be -1, and the clamp below
    // could pick that as the index.
    if (found->empty()) {
        engine::Log::Error("PlayerStat: the upgrade table has no rows for " + StatLogName(statType) +
                           "; it keeps its configured value");
        return;
    }
    const std::vector<StatUpgrade>& rows = *found;
    const auto lastRow = static_cast<int32_t>(rows.size()) - 1;
    int32_t row = savedLevel;
    if (savedLevel < 0 || savedLevel > lastRow) {
        // Bad saved data must not crash the start-up; the nearest row keeps the stat playable.
        row = savedLevel < 0 ? 0 : lastRow;
        engine::Log::Error("PlayerStat: the saved " + StatLogName(statType) + " level " + std::to_string(savedLevel) +
                           " is outside the upgrade table (levels 0.." + std::to_string(lastRow) + "); using level " +
                           std::to_string(row));
    }
    StatSystem->ModifierStatValue(statType, rows[static_cast<size_t>(row)].baseValue);
}

// The value is stored first, so listeners and CanScaleParticle see the new one. A missing effect
// costs only the visual, since by then the stat is changed and announced.
void PlayerStat::ApplyStatUpgrade(StatType statType, float newStat) {
    StatSystem->ModifierStatValue(statType, newStat);
    OnStatUpgradeEvent.Invoke(statType);
    CanScaleParticle();
    // A negative enum value would become a huge size_t, so the one size check covers both ends.
    const auto index = static_cast<size_t>(statType);
    engine::ParticleEffect* effect = index < statUpgradeParticle.size() ? statUpgradeParticle[index].Get() : nullptr;
    if (!effect) {
        engine::Log::Error("PlayerStat: statUpgradeParticle has no effect for " + StatLogName(statType) + " (index " +
                           std::to_string(index) + ")");
        return;
    }
    effect->Owner().SetActive(true);
    effect->Play();
}

// An army under 5 leaves the effects' scale as it is instead of resetting it. Later tests override
// earlier ones: 12 gives {4, 2, 4}, while 15 passes both and ends at {5, 2, 5}.
void PlayerStat::CanScaleParticle() {
    const float armySize = StatSystem->GetStatAt(StatType::ArmySize);
    if (armySize < 5) return;
    glm::vec3 scale{3, 2, 3};
    if (armySize >= 10) scale = {4, 2, 4};
    if (armySize >= 15) scale = {5, 2, 5};
    for (const engine::Ref<engine::ParticleEffect>& ref : statUpgradeParticle)
        if (engine::ParticleEffect* effect = ref.Get()) effect->Node().SetLocalScale(scale);
}

// Saved levels count from 0 and requirements from 1: for a requirement of 5, saved levels 4, 4 and
// 4 pass, but 4, 4 and 3 do not.
bool PlayerStat::IsLevelRequirementMet(int levelRequirement) const {
    // Widened: a saved level may be the largest 32-bit value.
    const auto met = [levelRequirement](int32_t saved) { return int64_t(saved) + 1 >= levelRequirement; };
    return met(DataPersistenceManager::LoadPowerLevel()) && met(DataPersistenceManager::LoadArmySizeLevel()) &&
           met(DataPersistenceManager::LoadCriticalLevel());
}

bool PlayerStat::CanLevelUp() const {
    // At the top rank there is no milestone left.
    if (level < 0 || static_cast<size_t>(level) >= levelMilestones.size()) return false;
    return IsLevelRequirementMet(levelMilestones[static_cast<size_t>(level)]);
}

// The new rank is announced before it is saved, so a listener that reads the saved rank still gets
// the old one.
void PlayerStat::EarnExperience() {
    if (!CanLevelUp()) return;
    level += 1;
    OnLevelUpEvent.Invoke(level);
    DataPersistenceManager::SaveLevelEntity(level);
    engine::Log::Info("Level up! Current level: " + std::to_string(level));
}

void PlayerStat::Reflect(engine::TypeBuilder<PlayerStat>& t) {
    t.Field("level", &PlayerStat::level).Range(0, 1e6)
        .Field("levelMilestones", &PlayerStat::levelMilestones).Range(0, 1e6)
        .Field("statsConfig", &PlayerStat::statsConfig)
        .Field("statUpgradeParticle", &PlayerStat::statUpgradeParticle);
}

}  // namespace game

// The types are emitted here: whoever adds these components needs no Reflect.h of its own.
template struct engine::EmittedTypes<game::PlayerStat>;
