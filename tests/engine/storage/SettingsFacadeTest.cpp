/*
 * Checks that the static Settings calls reach the store of the current world, whether that is the
 * default one or one passed to Install.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/storage/MemorySettingsStore.h"
#include "engine/storage/Settings.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class SettingsFacadeTest : public enginetest::EngineFixture {};

TEST_F(SettingsFacadeTest, EachWorldHasItsOwnStore) {
    Settings::SetString("user_data", "{}");
    EXPECT_TRUE(Settings::HasKey("user_data"));
    {
        // While this second engine lives, Settings refers to its empty store. Leaving the block
        // makes the fixture's world current again with its value intact.
        Engine other({.seed = 0, .echoLog = false});
        EXPECT_FALSE(Settings::HasKey("user_data"));
    }
    EXPECT_EQ(Settings::GetString("user_data"), "{}");
    Settings::DeleteKey("user_data");
    EXPECT_EQ(Settings::GetString("user_data"), "");
}

TEST_F(SettingsFacadeTest, InstalledStoreIsTheOneUsed) {
    auto store = std::make_unique<MemorySettingsStore>();
    store->SetString("k", "v");
    Settings::Install(World(), std::move(store));
    EXPECT_EQ(Settings::GetString("k"), "v");
}

}  // namespace
