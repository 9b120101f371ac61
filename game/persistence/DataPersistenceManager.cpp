#include "game/persistence/DataPersistenceManager.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/Settings.h"
#include "game/core/EngineStatic.h"

namespace game {

namespace {

template <class R>
void WriteRecord(std::string_view key, const R& record) {
    engine::Settings::SetString(std::string(key), engine::ToJsonRecord(record));
}

// Puts `text` under the first "<key>.corrupt[.N]" that is free or already holds it, so that no
// earlier copy is overwritten. Returns the key used.
std::string KeepCorruptText(std::string_view key, const std::string& text) {
    const std::string base = std::string(key) + ".corrupt";
    for (int n = 1;; ++n) {
        const std::string name = n == 1 ? base : base + "." + std::to_string(n);
        if (!engine::Settings::HasKey(name)) {
            engine::Settings::SetString(name, text);
            return name;
        }
        if (engine::Settings::GetString(name) == text) return name;
    }
}

// The stored record, or `defaults` (written at once) when nothing usable is stored.
template <class R>
R LoadRecord(std::string_view key, const R& defaults) {
    const std::string text = engine::Settings::GetString(std::string(key));
    if (text.empty()) {
        WriteRecord(key, defaults);
        return defaults;
    }
    std::vector<std::string> skipped;
    std::string error;
    std::optional<R> read = engine::FromJsonRecordSkippingBadMembers<R>(text, &skipped, &error);
    if (!read) {
        const std::string kept = KeepCorruptText(key, text);
        engine::Log::Warning("Saved data \"" + std::string(key) + "\" is " + error + "; kept it under \"" + kept +
                             "\" and started from the defaults");
        WriteRecord(key, defaults);
        return defaults;
    }
    for (const std::string& problem : skipped)
        engine::Log::Warning("Saved data \"" + std::string(key) + "\": " + problem + "; read as 0");
    return *read;
}

}  // namespace

DataPersistenceManager::Records& DataPersistenceManager::Data() {
    Records& records = EngineStatic<Records>();
    if (!records.loaded) Load(records);
    return records;
}

void DataPersistenceManager::Load(Records& records) {
    records.loaded = true;
    records._userData = LoadRecord(USER_DATA, UserData(150, 0, 0, 0));
    records._userStatData = LoadRecord(USER_STAT_DATA, UserStatData(0, 0, 0, 0));
    records._progressData = LoadRecord(PROGRESS_DATA, ProgressData(0, 0));
}

void DataPersistenceManager::SaveUserData() { WriteRecord(USER_DATA, Data()._userData); }
void DataPersistenceManager::SaveUserStatData() { WriteRecord(USER_STAT_DATA, Data()._userStatData); }
void DataPersistenceManager::SaveProgressData() { WriteRecord(PROGRESS_DATA, Data()._progressData); }

int32_t DataPersistenceManager::LoadCoin() { return Data()._userData.GetCoin(); }
void DataPersistenceManager::SaveCoin(int32_t coin) {
    Data()._userData.SetCoin(coin);
    SaveUserData();
}
int32_t DataPersistenceManager::LoadSettingMusic() { return Data()._userData.GetMusic(); }
void DataPersistenceManager::SaveSettingMusic(int32_t music) {
    Data()._userData.SetMusic(music);
    SaveUserData();
}
int32_t DataPersistenceManager::LoadSettingSound() { return Data()._userData.GetSound(); }
void DataPersistenceManager::SaveSettingSound(int32_t sound) {
    Data()._userData.SetSound(sound);
    SaveUserData();
}
int32_t DataPersistenceManager::LoadLevel() { return Data()._userData.GetLevel(); }
void DataPersistenceManager::SaveLevel(int32_t level) {
    Data()._userData.SetLevel(level);
    SaveUserData();
}

int32_t DataPersistenceManager::LoadLevelEntity() { return Data()._userStatData.GetLevelEntity(); }
void DataPersistenceManager::SaveLevelEntity(int32_t levelEntity) {
    Data()._userStatData.SetLevelEntity(levelEntity);
    SaveUserStatData();
}
int32_t DataPersistenceManager::LoadPowerLevel() { return Data()._userStatData.GetPowerLevel(); }
void DataPersistenceManager::SavePowerLevel(int32_t powerLevel) {
    Data()._userStatData.SetPowerLevel(powerLevel);
    SaveUserStatData();
}
int32_t DataPersistenceManager::LoadCriticalLevel() { return Data()._userStatData.GetCriticalLevel(); }
void DataPersistenceManager::SaveCriticalLevel(int32_t criticalLevel) {
    Data()._userStatData.SetCriticalLevel(criticalLevel);
    SaveUserStatData();
}
int32_t DataPersistenceManager::LoadArmySizeLevel() { return Data()._userStatData.GetArmySizeLevel(); }
void DataPersistenceManager::SaveArmySizeLevel(int32_t armySizeLevel) {
    Data()._userStatData.SetArmySizeLevel(armySizeLevel);
    SaveUserStatData();
}

int32_t DataPersistenceManager::LoadRound() { return Data()._progressData.GetRound(); }
void DataPersistenceManager::SaveRound(int32_t round) {
    Data()._progressData.SetRound(round);
    SaveProgressData();
}
int32_t DataPersistenceManager::LoadLevelFromRound() { return Data()._progressData.GetLevel(); }
void DataPersistenceManager::SaveLevelToRound(int32_t level) {
    Data()._progressData.SetLevel(level);
    SaveProgressData();
}

}  // namespace game
