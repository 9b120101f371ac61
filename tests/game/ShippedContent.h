#pragma once
// Content loaded as the game loads it, for fixtures that need another base than
// GameContentFixture: every engine and game type registered, a content folder (the shipped one
// unless a test made its own copy) read into the world's asset database.

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/GameWorld.h"

namespace gametest {

inline void RegisterEveryType(engine::TypeRegistry& types) { game::RegisterAllTypes(types); }

// `types` must outlive the returned database's use; a failed load fails the test with the
// first error.
inline engine::AssetDatabase& LoadContent(engine::Engine& world, const engine::TypeRegistry& types,
                                          const std::filesystem::path& folder = SQUADRUN_CONTENT_DIR) {
    auto& assets = world.EmplaceService<engine::AssetDatabase>(world, types);
    const bool loaded = assets.LoadAll(folder);
    EXPECT_TRUE(loaded) << (assets.Errors().empty() ? "" : assets.Errors().front().ToString());
    return assets;
}

}  // namespace gametest
