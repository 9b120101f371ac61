#include "app/HeadlessRun.h"

#include "app/EngineSetup.h"

#include <csignal>
#include <cstdio>
#include <filesystem>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/NumberText.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformOptions.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/MemorySettingsStore.h"
#include "engine/storage/SaveDirectory.h"
#include "engine/storage/Settings.h"
#include "engine/storage/SqliteSettingsStore.h"
#include "game/GameTypes.h"

namespace app {

namespace {

volatile std::sig_atomic_t g_stopRequested = 0;
void RequestStop(int) { g_stopRequested = 1; }

bool LoadContent(engine::Engine& world, const RunOptions& options, engine::AssetDatabase& assets) {
    if (assets.LoadAll(options.contentDir)) return true;
    for (const engine::ContentError& error : assets.Errors())
        std::fprintf(stderr, "content error: %s\n", error.ToString().c_str());
    world.Log().Error("content in " + options.contentDir + " has " + std::to_string(assets.Errors().size()) +
                      " error(s); nothing was run");
    return false;
}

bool OpenSaves(engine::Engine& world, const RunOptions& options) {
    const bool chosen = !options.saveDir.empty();
    const std::filesystem::path directory = chosen ? std::filesystem::path(options.saveDir) : engine::DefaultSaveDirectory();
    if (auto store = engine::SqliteSettingsStore::Open(directory, world.Log())) {
        engine::Settings::Install(world, std::move(store));
        return true;
    }
    // A folder the player asked for must work; the default one failing only costs the saves.
    if (chosen) return false;
    world.Log().Warning("saved data is kept in memory only for this run");
    engine::Settings::Install(world, std::make_unique<engine::MemorySettingsStore>());
    return true;
}

}  // namespace

int Run(const RunOptions& options) {
    std::string policyError;
    const std::optional<engine::AdPolicy> policy = engine::ParseAdPolicy(options.ads, policyError);
    if (!policy) {
        std::fprintf(stderr, "--ads: %s\n", policyError.c_str());
        return 2;
    }
    engine::EngineOptions engineOptions;
    engineOptions.seed = options.seed;
    engine::Engine world(engineOptions);
    if (!options.logFile.empty() && !world.Log().SetLogFile(options.logFile)) {
        std::fprintf(stderr, "--log-file: cannot open %s for writing\n", options.logFile.c_str());
        return 2;
    }

    auto& types = world.EmplaceService<engine::TypeRegistry>();
    RegisterEngineTypes(types);
    game::RegisterGameTypes(types);
    auto& assets = world.EmplaceService<engine::AssetDatabase>(world, types);
    if (!LoadContent(world, options, assets)) return 2;
    if (options.validateOnly) {
        std::printf("content in %s is valid: %d scene(s)\n", options.contentDir.c_str(), assets.SceneCount());
        return 0;
    }
    if (!options.headless) {
        std::fprintf(stderr, "the windowed game is not available yet; run with --headless\n");
        return 2;
    }
    if (assets.SceneCount() == 0) {
        std::fprintf(stderr, "content in %s lists no scenes in scenes.json\n", options.contentDir.c_str());
        return 2;
    }
    if (!OpenSaves(world, options)) {
        std::fprintf(stderr, "--save-dir: cannot keep saved data in %s (see the log above)\n", options.saveDir.c_str());
        return 2;
    }

    InstallFrameServices(world);
    engine::PlatformOptions platform;
    platform.policy = *policy;
    platform.seed = options.seed;
    // Headless runs count stand-in latencies in frame time, so they replay identically.
    platform.clock = engine::PlatformClockMode::Frame;
    engine::Platform::Install(world, platform);
    if (!options.inputScript.empty()) {
        std::string error;
        if (!engine::InputSystem::Of(world).LoadScript(options.inputScript, error)) {
            std::fprintf(stderr, "--input-script: %s\n", error.c_str());
            return 2;
        }
    }
    auto& scenes = world.EmplaceService<engine::SceneManager>(world, assets);
    scenes.LoadSceneNow(0);

    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    int frames = 0;
    while (!g_stopRequested && (!options.frames || frames < *options.frames)) {
        world.RunFrame();
        ++frames;
    }
    size_t objects = 0;
    for (const auto& scene : world.LoadedScenes()) objects += scene->Objects().size();
    world.Log().Info("headless run: " + std::to_string(frames) + " frames, " +
                     engine::FormatFixed(world.Clock().GameTime(), 2) + " s of game time, " +
                     std::to_string(objects) + " objects in " + std::to_string(world.LoadedScenes().size()) +
                     " scene(s)");
    return 0;
}

}  // namespace app
