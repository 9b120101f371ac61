#pragma once
// The three saved records a run left in a save folder, read straight from its database; an empty
// map when the folder has none.

#include <filesystem>
#include <map>
#include <string>

#include "engine/core/Engine.h"
#include "engine/storage/SqliteSettingsStore.h"

namespace enginetest {

inline std::map<std::string, std::string> SavedRecords(const std::filesystem::path& saveDir) {
    std::map<std::string, std::string> records;
    if (!std::filesystem::exists(saveDir / "settings.db")) return records;
    engine::Engine reader(engine::EngineOptions{.seed = 0, .echoLog = false});
    auto store = engine::SqliteSettingsStore::Open(saveDir, reader.Log());
    if (!store) return records;
    for (const char* key : {"user_data", "user_state_data", "progress_data"}) records[key] = store->GetString(key);
    return records;
}

}  // namespace enginetest
