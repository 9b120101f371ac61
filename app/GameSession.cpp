#include "app/GameSession.h"

#include "app/autoplay/Autoplay.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentMixer.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/SceneDescription.h"
#include "engine/core/Engine.h"
#include "engine/core/NumberText.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/MemorySettingsStore.h"
#include "engine/storage/SaveDirectory.h"
#include "engine/storage/Settings.h"
#include "engine/storage/SqliteSettingsStore.h"
#include "game/GameWorld.h"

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
    // The built-in player starts from a new game and must never play into the player's own.
    if (options.autoplay && !chosen) {
        world.Log().Info("autoplay: playing a fresh game kept in memory (--save-dir DIR keeps it in DIR)");
        engine::Settings::Install(world, std::make_unique<engine::MemorySettingsStore>());
        return true;
    }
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

std::string SceneNames(const engine::AssetDatabase& assets) {
    std::string names;
    for (int i = 0; i < assets.SceneCount(); ++i)
        if (const engine::SceneDescription* scene = assets.SceneAt(i))
            names += (names.empty() ? "" : ", ") + scene->name;
    return names.empty() ? "none" : names;
}

}  // namespace

GameSession::GameSession(const RunOptions& options) : _options(options) {}

GameSession::~GameSession() {
    // The player listens to the world's objects: it goes first.
    _autoplay.reset();
}

std::optional<int> GameSession::Load() {
    std::string policyError;
    const std::optional<engine::AdPolicy> policy = engine::ParseAdPolicy(_options.ads, policyError);
    if (!policy) {
        std::fprintf(stderr, "--ads: %s\n", policyError.c_str());
        return 2;
    }
    _policy = *policy;
    engine::EngineOptions engineOptions;
    engineOptions.seed = _options.seed;
    _world = std::make_unique<engine::Engine>(engineOptions);
    if (!_options.logFile.empty() && !_world->Log().SetLogFile(_options.logFile)) {
        std::fprintf(stderr, "--log-file: cannot open %s for writing\n", _options.logFile.c_str());
        return 2;
    }

    auto& types = _world->EmplaceService<engine::TypeRegistry>();
    game::RegisterAllTypes(types);
    _assets = &_world->EmplaceService<engine::AssetDatabase>(*_world, types);
    if (!LoadContent(*_world, _options, *_assets)) return 2;
    // Content with nothing to run is as unusable as broken content, for validate as for a run.
    if (_assets->SceneCount() == 0) {
        const bool listed = std::filesystem::is_regular_file(std::filesystem::path(_options.contentDir) / "scenes.json");
        std::fprintf(stderr, "content error: scenes.json: %s\n",
                     listed ? "lists no scenes; the first one listed is where a run starts"
                            : "missing: the content folder needs a scene list {\"scenes\": [\"scenes/Name.json\", ...]}");
        _world->Log().Error("content in " + _options.contentDir + " has no scene to run");
        return 2;
    }
    if (!_options.report.empty()) {
        if (const std::string problem = Autoplay::CheckReportPath(_options); !problem.empty()) {
            std::fprintf(stderr, "--report: %s\n", problem.c_str());
            return 2;
        }
    }
    if (_options.validateOnly) {
        std::printf("content in %s is valid: %d scene(s)\n", _options.contentDir.c_str(), _assets->SceneCount());
        return 0;
    }
    if (!_options.untilScene.empty() && !_assets->FindScene(_options.untilScene)) {
        std::fprintf(stderr, "--until-scene: content in %s has no scene named \"%s\" (scenes: %s)\n",
                     _options.contentDir.c_str(), _options.untilScene.c_str(), SceneNames(*_assets).c_str());
        return 2;
    }
    return std::nullopt;
}

std::optional<int> GameSession::Prepare(engine::PlatformClockMode clock) {
    if (!OpenSaves(*_world, _options)) {
        std::fprintf(stderr, "--save-dir: cannot keep saved data in %s (see the log above)\n", _options.saveDir.c_str());
        return 2;
    }
    game::InstallFrameServices(*_world);
    // Until a window opens a sound device, sounds go nowhere; nothing here reads their log.
    engine::AudioSystem::Of(*_world).SetMixer(
        std::make_unique<engine::SilentMixer>(_world->Clock(), engine::SilentMixer::EventLog::Off));
    engine::PlatformOptions platform;
    platform.policy = _policy;
    platform.seed = _options.seed;
    platform.clock = clock;
    engine::Platform::Install(*_world, platform);
    if (!_options.inputScript.empty()) {
        std::string error;
        if (!engine::InputSystem::Of(*_world).LoadScript(_options.inputScript, error)) {
            std::fprintf(stderr, "--input-script: %s\n", error.c_str());
            return 2;
        }
    }
    _world->EmplaceService<engine::SceneManager>(*_world, *_assets);
    if (_options.autoplay) _autoplay = std::make_unique<Autoplay>(*_world, _options);
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    return std::nullopt;
}

void GameSession::StartFirstScene() { _world->GetService<engine::SceneManager>().LoadSceneNow(0); }

void GameSession::AfterFrame() {
    if (_autoplay) _autoplay->AfterFrame();
}

std::optional<int> GameSession::Finish() {
    if (_autoplay && !_autoplay->Finish()) {
        std::fprintf(stderr, "--report: cannot write %s (see the log above)\n", _options.report.c_str());
        return 2;
    }
    return std::nullopt;
}

bool GameSession::ShouldStop(int framesRun) const {
    if (g_stopRequested) return true;
    if (_autoplay && _autoplay->Done()) return true;
    if (_options.frames && framesRun >= *_options.frames) return true;
    // The first scene is loaded before any frame; stopping is decided at the end of a frame.
    return framesRun > 0 && !_options.untilScene.empty() && _world->FindScene(_options.untilScene) != nullptr;
}

void GameSession::LogSummary(const std::string& kind, int framesRun, const std::string& extra) {
    size_t objects = 0;
    for (const auto& scene : _world->LoadedScenes()) objects += scene->Objects().size();
    _world->Log().Info(kind + " run: " + std::to_string(framesRun) + " frames, " +
                       engine::FormatFixed(_world->Clock().GameTime(), 2) + " s of game time, " +
                       std::to_string(objects) + " objects in " + std::to_string(_world->LoadedScenes().size()) +
                       " scene(s)" + extra);
}

}  // namespace app
