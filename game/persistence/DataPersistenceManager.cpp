#include "game/persistence/DataPersistenceManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/Settings.h"
#include "game/core/EngineStatic.h"

namespace game {

namespace {

constexpr int32_t kMostCoins = std::numeric_limits<int32_t>::max();

std::string Quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }

// Puts `text` under the first "<key>.corrupt[.N]" that is free or already holds it, so that no
// earlier copy is overwritten, and reads it back. Returns the key used, or nothing (with the
// reason in `error`) when the copy cannot be made sure of: the original must then stay.
std::optional<std::string> KeepCorruptText(std::string_view key, const std::string& text, std::string& error) {
    const std::string base = std::string(key) + ".corrupt";
    for (int n = 1;; ++n) {
        const std::string name = n == 1 ? base : base + "." + std::to_string(n);
        engine::SettingsRead held = engine::Settings::Read(name);
        if (held.status == engine::SettingsRead::Status::Absent) {
            engine::Settings::SetString(name, text);
            held = engine::Settings::Read(name);
        }
        if (held.status == engine::SettingsRead::Status::Failed) {
            error = "could not read " + Quoted(name) + ": " + held.error;
            return std::nullopt;
        }
        if (held.value == text) return name;
        if (held.status == engine::SettingsRead::Status::Absent) {
            error = "could not write " + Quoted(name);
            return std::nullopt;
        }
    }
}

void ReportUnreadable(std::string_view key, const std::string& reason) {
    engine::Log::Error("Saved data " + Quoted(key) + " could not be read (" + reason +
                       "); playing with its defaults, and this session does not save it, so the stored text "
                       "is kept");
}

// Moves an oversized text to the first free "<key>.toolarge[.N]" without reading it. Returns the
// key used, or nothing when the move failed (the text is then where it was).
std::optional<std::string> MoveTooLargeText(std::string_view key) {
    const std::string base = std::string(key) + ".toolarge";
    for (int n = 1;; ++n) {
        const std::string name = n == 1 ? base : base + "." + std::to_string(n);
        const engine::SettingsRead held = engine::Settings::Store().ReadAtMost(name, 0);
        if (held.status == engine::SettingsRead::Status::Failed) return std::nullopt;
        if (held.status != engine::SettingsRead::Status::Absent) continue;
        if (!engine::Settings::Store().MoveKey(std::string(key), name)) return std::nullopt;
        return name;
    }
}

// The stored record, or `defaults` when nothing usable is stored. Defaults replace the stored
// text only when there was none or it was kept aside first (then `write` is given them); when
// the store could not be read, `unreadable` is set and nothing is written.
template <class R, class WriteDefaults>
R LoadRecord(std::string_view key, const R& defaults, bool& unreadable, const WriteDefaults& write,
             std::string* text = nullptr) {
    const engine::SettingsRead stored =
        engine::Settings::Store().ReadAtMost(std::string(key), DataPersistenceManager::kMaxRecordBytes);
    if (stored.status == engine::SettingsRead::Status::TooLarge) {
        const std::optional<std::string> kept = MoveTooLargeText(key);
        const std::string size = std::to_string(stored.size) + " bytes, more than the " +
                                 std::to_string(DataPersistenceManager::kMaxRecordBytes) + " a record may hold";
        if (!kept) {
            unreadable = true;
            ReportUnreadable(key, size + ", and it could not be moved aside");
            return defaults;
        }
        engine::Log::Warning("Saved data " + Quoted(key) + " is " + size + "; kept it under " + Quoted(*kept) +
                             " unread and started from the defaults");
        write(defaults);
        return defaults;
    }
    if (stored.status == engine::SettingsRead::Status::Failed) {
        unreadable = true;
        ReportUnreadable(key, stored.error);
        return defaults;
    }
    if (stored.value.empty()) {
        write(defaults);
        return defaults;
    }
    if (text) *text = stored.value;
    std::vector<std::string> skipped;
    std::string error;
    std::optional<R> read = engine::FromJsonRecordSkippingBadMembers<R>(stored.value, &skipped, &error);
    if (!read) {
        std::string keepError;
        const std::optional<std::string> kept = KeepCorruptText(key, stored.value, keepError);
        if (!kept) {
            unreadable = true;
            ReportUnreadable(key, error + " and a copy could not be kept aside: " + keepError);
            return defaults;
        }
        engine::Log::Warning("Saved data " + Quoted(key) + " is " + error + "; kept it under " + Quoted(*kept) +
                             " and started from the defaults");
        write(defaults);
        return defaults;
    }
    for (const std::string& problem : skipped) {
        // A coin count too large for its field is clamped below, not dropped.
        if (key == DataPersistenceManager::USER_DATA && problem.starts_with("coin: ") &&
            engine::ReadJsonNumberMember(stored.value, "coin"))
            continue;
        engine::Log::Warning("Saved data " + Quoted(key) + ": " + problem + "; read as 0");
    }
    return *read;
}

// Saved values that no game rule can produce and that would index before a list or overflow.
void ClampBelow(std::string_view key, const char* member, int32_t& value, int32_t lowest) {
    if (value >= lowest) return;
    engine::Log::Warning("Saved data " + Quoted(key) + ": " + member + " " + std::to_string(value) + " is below " +
                         std::to_string(lowest) + "; using " + std::to_string(lowest));
    value = lowest;
}

// A stored coin count that is a number but not a 32-bit integer (99999999999, 1e300, 12.5) is
// clamped into 0..the most a count can hold, rounding toward zero.
void ClampStoredCoin(const std::string& text, UserData& user) {
    const std::optional<double> number = engine::ReadJsonNumberMember(text, "coin");
    if (!number || (*number == std::trunc(*number) && *number >= double(std::numeric_limits<int32_t>::min()) &&
                    *number <= double(kMostCoins)))
        return;
    user.coin = int32_t(std::clamp(std::trunc(*number), 0.0, double(kMostCoins)));
    engine::Log::Warning("Saved data " + Quoted(DataPersistenceManager::USER_DATA) + ": coin " +
                         engine::FormatDouble(*number) + " does not fit a coin count; using " +
                         std::to_string(user.coin));
}

}  // namespace

DataPersistenceManager::Records& DataPersistenceManager::Data() {
    Records& records = EngineStatic<Records>();
    if (!records.loaded) Load(records);
    return records;
}

void DataPersistenceManager::Load(Records& records) {
    records.loaded = true;
    // A first start's defaults are one commit. Texts kept aside are committed on their own,
    // before, so a record is never replaced before its old text is safe.
    records.batchDepth += 1;
    const auto writer = [&records](std::string_view key) {
        return [&records, key](const auto& defaults) { Write(records, key, engine::ToJsonRecord(defaults)); };
    };
    std::string userText;
    records._userData =
        LoadRecord(USER_DATA, UserData(150, 0, 0, 0), records.userDataUnreadable, writer(USER_DATA), &userText);
    records._userStatData =
        LoadRecord(USER_STAT_DATA, UserStatData(0, 0, 0, 0), records.userStatDataUnreadable, writer(USER_STAT_DATA));
    records._progressData =
        LoadRecord(PROGRESS_DATA, ProgressData(0, 0), records.progressDataUnreadable, writer(PROGRESS_DATA));
    records.batchDepth -= 1;
    CommitHeld(records);

    // Clamped in memory only: the stored text stays as it was until the record is next saved.
    // The upgrade levels are checked against their tables where they are used (PlayerStat).
    ClampStoredCoin(userText, records._userData);
    ClampBelow(USER_DATA, "coin", records._userData.coin, 0);
    ClampBelow(USER_DATA, "level", records._userData.level, 0);
    ClampBelow(PROGRESS_DATA, "round", records._progressData.round, 0);
    ClampBelow(PROGRESS_DATA, "level", records._progressData.level, 0);
}

void DataPersistenceManager::Write(Records& records, std::string_view key, std::string text) {
    if (records.batchDepth == 0) {
        engine::Settings::SetString(std::string(key), text);
        return;
    }
    for (engine::SettingsWrite& held : records.held) {
        if (held.key != key) continue;
        held.value = std::move(text);
        return;
    }
    records.held.push_back({std::string(key), std::move(text)});
}

void DataPersistenceManager::CommitHeld(Records& records) {
    if (records.batchDepth > 0 || records.held.empty()) return;
    const std::vector<engine::SettingsWrite> writes = std::move(records.held);
    records.held.clear();
    engine::Settings::SetStrings(writes);
}

DataPersistenceManager::SaveBatch::SaveBatch() { Data().batchDepth += 1; }

DataPersistenceManager::SaveBatch::~SaveBatch() {
    Records& records = Data();
    records.batchDepth -= 1;
    CommitHeld(records);
}

void DataPersistenceManager::SaveUserData() {
    Records& records = Data();
    if (!records.userDataUnreadable) Write(records, USER_DATA, engine::ToJsonRecord(records._userData));
}
void DataPersistenceManager::SaveUserStatData() {
    Records& records = Data();
    if (!records.userStatDataUnreadable) Write(records, USER_STAT_DATA, engine::ToJsonRecord(records._userStatData));
}
void DataPersistenceManager::SaveProgressData() {
    Records& records = Data();
    if (!records.progressDataUnreadable) Write(records, PROGRESS_DATA, engine::ToJsonRecord(records._progressData));
}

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
