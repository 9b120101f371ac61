#pragma once
// The shipped content loaded the way the game loads it: every engine and game type registered,
// the frame services in the app's order, saved data in memory. Tests then build a scene from
// the real templates, so what they check is what players get.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/content/AssetDatabase.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/storage/MemorySettingsStore.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Canvas.h"
#include "game/GameWorld.h"
#include "tests/game/ShippedContent.h"
#include "tests/support/EngineFixture.h"

namespace gametest {

class GameContentFixture : public enginetest::EngineFixture {
protected:
    GameContentFixture() {
        RegisterEveryType(types);
        assets = &LoadContent(World(), types);
        game::InstallFrameServices(World());
        auto store = std::make_unique<engine::MemorySettingsStore>();
        saves = store.get();
        engine::Settings::Install(World(), std::move(store));
    }

    engine::SceneObject& Template(const std::string& path) {
        engine::SceneObject* found = assets->FindTemplate(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    engine::SceneObject* Spawn(const std::string& path, const glm::vec3& position = glm::vec3(0)) {
        return engine::Instantiate(Template(path), position, glm::quat(1, 0, 0, 0));
    }

    // The game scene's canvas of pages (the one holding "MainMenu"), not the one that flying
    // coins draw on over it.
    static engine::SceneNode* PagesCanvas() {
        std::vector<engine::Canvas*> canvases;
        engine::Engine::Current().FindObjectsOfType(canvases);
        for (engine::Canvas* canvas : canvases)
            if (canvas->Node().Find("MainMenu")) return &canvas->Node();
        return nullptr;
    }

    engine::TypeRegistry types;
    engine::AssetDatabase* assets = nullptr;
    engine::MemorySettingsStore* saves = nullptr;
};

}  // namespace gametest
