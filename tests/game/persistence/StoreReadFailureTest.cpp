// The saved records on the real SQLite store when a read fails: the game plays on with defaults
// and the text that could not be read is still there once the database reads again.

#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/storage/Settings.h"
#include "engine/storage/SqliteSettingsStore.h"
#include "game/persistence/DataPersistenceManager.h"
#include "tests/engine/storage/StorageTestHelpers.h"
#include "tests/support/SettingsTableDamage.h"

namespace {

using game::DataPersistenceManager;

const std::string kUserData = R"({"coin":900,"music":1,"sound":0,"level":12})";
const std::string kProgress = R"({"round":2,"level":3})";

TEST(StoreReadFailureTest, RecordsThatCouldNotBeReadAreNotWrittenWhenTheDatabaseRecovers) {
    storage_test::TempDirectory dir;
    engine::Engine world(engine::EngineOptions{.seed = 0, .echoLog = false});
    auto store = engine::SqliteSettingsStore::Open(dir.Path(), world.Log());
    ASSERT_NE(store, nullptr);
    engine::SqliteSettingsStore& sqlite = *store;
    sqlite.SetString("user_data", kUserData);
    sqlite.SetString("progress_data", kProgress);
    engine::Settings::Install(world, std::move(store));

    enginetest::SettingsTableDamage damage(sqlite.FilePath());
    damage.Damage();
    EXPECT_EQ(DataPersistenceManager::LoadCoin(), 150);
    EXPECT_EQ(DataPersistenceManager::LoadRound(), 0);
    damage.Repair();

    // Play goes on and saves; the records read as failed keep their stored text.
    DataPersistenceManager::SaveCoin(DataPersistenceManager::LoadCoin() + 50);
    DataPersistenceManager::SaveRound(1);
    DataPersistenceManager::SavePowerLevel(1);
    EXPECT_EQ(sqlite.GetString("user_data"), kUserData);
    EXPECT_EQ(sqlite.GetString("progress_data"), kProgress);
    EXPECT_FALSE(sqlite.HasKey("user_data.corrupt"));

    bool told = false;
    for (const engine::LogLine& line : world.Log().Captured())
        told = told || line.text.starts_with("Saved data \"user_data\" could not be read (malformed database schema");
    EXPECT_TRUE(told) << "the player's log says the game plays with defaults";
}

}  // namespace
