/*
 * Stores stat values in a map keyed by type, filled through AddNewStat when the builder runs.
 * Adding never overwrites and modifying never adds, so the set of stats grows only on purpose.
 */
#include "game/stats/StatSystem.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/reflect/FieldCodec.h"

namespace game {

namespace {

std::string StatTypeLogName(StatType statType) {
    if (const char* name = engine::EnumName(statType)) return name;
    return std::to_string(static_cast<int32_t>(statType));
}

}  // namespace

StatSystem::Builder& StatSystem::Builder::WithStats(std::vector<Stat> statList) {
    stats = std::move(statList);
    return *this;
}

// Build leaves the builder's list intact, so a second call makes another, independent container.
std::shared_ptr<StatSystem> StatSystem::Builder::Build() const {
    auto system = std::make_shared<StatSystem>();
    for (const Stat& stat : stats) system->AddNewStat(stat);
    return system;
}

void StatSystem::ModifierStatValue(StatType statType, float newValue) {
    // find is used because operator[] would insert a stat that was never configured.
    auto entry = _stats.find(statType);
    if (entry != _stats.end()) entry->second = newValue;
}

float StatSystem::GetStatAt(StatType statType) const {
    auto entry = _stats.find(statType);
    return entry != _stats.end() ? entry->second : 0.0f;
}

void StatSystem::AddNewStat(const Stat& stat) {
    if (_stats.emplace(stat.statType, stat.baseValue).second) return;
    engine::Log::Error("StatSystem: the stat list names " + StatTypeLogName(stat.statType) +
                       " more than once; the first entry is kept and the later one ignored");
}

}  // namespace game
