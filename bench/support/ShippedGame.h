#pragma once
// The shipped game for the game's benchmarks: its content loaded the way the app loads it, and
// the shipped squad leader on open ground. Also the clock the frame-time benchmarks read.

#include <ctime>
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/storage/MemorySettingsStore.h"
#include "engine/storage/Settings.h"
#include "game/GameWorld.h"
#include "game/flow/GameHandler.h"
#include "game/squad/SwipeController.h"
#include "game/stats/GameData.h"
#include "game/stats/StatsUpgradeData.h"
#include "game/ui/SoundManager.h"

namespace bench {

// Every type registered, the shipped content loaded, the app's frame services and saved data in
// memory; the asset database, or null with `error` saying why the content did not load.
inline engine::AssetDatabase* LoadShippedGame(engine::Engine& world, engine::TypeRegistry& types, std::string& error) {
    game::RegisterAllTypes(types);
    auto& assets = world.EmplaceService<engine::AssetDatabase>(world, types);
    if (!assets.LoadAll(SQUADRUN_CONTENT_DIR)) {
        error = "content did not load: " +
                (assets.Errors().empty() ? std::string("no reason given") : assets.Errors().front().ToString());
        return nullptr;
    }
    game::InstallFrameServices(world);
    engine::Settings::Install(world, std::make_unique<engine::MemorySettingsStore>());
    return &assets;
}

// Processor time the main thread has spent: on a shared machine, wall time also counts the
// moments the thread waits for a core, which says nothing about the frame.
inline double ThreadMicros() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) * 1e-3;
}

// The shipped squad leader on open ground, with the scene singletons it reads as it is made (the
// upgrade table first: the leader's stats read it when they are created). No rounds are set, so
// no track is built around it. The leader, or null with `error` saying what the content lacks.
inline engine::SceneObject* MakeShippedLeader(engine::Engine& world, engine::AssetDatabase& assets, std::string& error) {
    auto* data = world.CreateObject("GameData")->AddComponent<game::GameData>();
    data->StatsUpgradeData = engine::Ref<game::StatsUpgradeData>(
        assets.FindAsset<game::StatsUpgradeData>("data/StatsUpgradeData.json"));
    world.CreateObject("GameHandler")->AddComponent<game::GameHandler>();
    world.CreateObject("SwipeController")->AddComponent<game::SwipeController>();
    engine::SceneObject* sound = world.CreateObject("SoundManager");
    sound->AddComponent<engine::AudioSource>();
    sound->AddComponent<game::SoundManager>();
    const engine::SceneObject* leaderTemplate = assets.FindTemplate("templates/squad/Leader.json");
    if (!leaderTemplate || !data->StatsUpgradeData) {
        error = "the leader template or the upgrade table is missing from the content";
        return nullptr;
    }
    return engine::Instantiate(*leaderTemplate, glm::vec3(0), glm::quat(1, 0, 0, 0));
}

}  // namespace bench
