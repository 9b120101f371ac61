/*
 * Builds one run of the game around a single engine world and sees it to its end. Load reads and
 * checks the content and options, Prepare installs saves, platform, input and recording on the
 * world, and StartFirstScene loads a scene. The frame loop then calls AfterFrame after each frame
 * and asks ShouldStop, and Finish writes the recording and the report. The order matters, because
 * each step uses objects that the one before it made.
 */
#include "app/GameSession.h"

#include "app/AdCloseGate.h"
#include "app/ReplayRecorder.h"
#include "app/autoplay/Autoplay.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentMixer.h"
#include "engine/camera/CameraSystem.h"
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
#include "game/flow/GameHandler.h"

namespace app {

namespace {

// Set by the signal handler, read by ShouldStop at the end of a frame and never cleared; it is
// shared by all sessions in the process, so a stop also holds for one that a reload has just made.
volatile std::sig_atomic_t g_stopRequested = 0;
void RequestStop(int) { g_stopRequested = 1; }

bool LoadContent(engine::Engine& world, const RunOptions& options, engine::AssetDatabase& assets,
                 std::vector<std::string>& errors, bool quiet) {
    if (assets.LoadAll(options.contentDir)) return true;
    for (const engine::ContentError& error : assets.Errors()) {
        errors.push_back(error.ToString());
        if (!quiet) std::fprintf(stderr, "content error: %s\n", error.ToString().c_str());
    }
    world.Log().Error("content in " + options.contentDir + " has " + std::to_string(assets.Errors().size()) +
                      " error(s); nothing was run");
    return false;
}

// False only when a folder named by --save-dir cannot be opened; otherwise a store has been
// installed.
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

GameSession::GameSession(const RunOptions& options, bool quiet) : _options(options), _quiet(quiet) {}

GameSession::~GameSession() {
    // The player listens to the world's objects: it goes first.
    _autoplay.reset();
    _recorder.reset();
    // The gate's destructor takes itself off the world's input system, so it has to run while
    // _world is still alive.
    _adGate.reset();
}

// Nothing returned means the run can go on to Prepare; 0 ends a successful validation, 2 a
// failure.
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
    engineOptions.echoLog = !_quiet;
    _world = std::make_unique<engine::Engine>(engineOptions);
    // A quiet session, such as the probe of ReloadContent, leaves the log file alone, since the
    // running session may be writing to it.
    if (!_quiet && !_options.logFile.empty() && !_world->Log().SetLogFile(_options.logFile)) {
        std::fprintf(stderr, "--log-file: cannot open %s for writing\n", _options.logFile.c_str());
        return 2;
    }

    auto& types = _world->EmplaceService<engine::TypeRegistry>();
    game::RegisterAllTypes(types);
    _assets = &_world->EmplaceService<engine::AssetDatabase>(*_world, types);
    if (!LoadContent(*_world, _options, *_assets, _contentErrors, _quiet)) return 2;
    // Content with nothing to run is as unusable as broken content, for validate as for a run.
    if (_assets->SceneCount() == 0) {
        // Tells an empty scene list from a folder without scenes.json, so the message names the
        // right cause.
        const bool listed = std::filesystem::is_regular_file(std::filesystem::path(_options.contentDir) / "scenes.json");
        _contentErrors.push_back(std::string("scenes.json: ") +
                                 (listed ? "lists no scenes; the first one listed is where a run starts"
                                         : "missing: the content folder needs a scene list {\"scenes\": [\"scenes/Name.json\", ...]}"));
        if (!_quiet) std::fprintf(stderr, "content error: %s\n", _contentErrors.back().c_str());
        _world->Log().Error("content in " + _options.contentDir + " has no scene to run");
        return 2;
    }
    // A quiet check leaves the report the running session writes alone.
    if (!_options.report.empty() && !_quiet) {
        // Checked before any frame runs, so a bad path is found now and not when Finish writes the
        // report.
        if (const std::string problem = Autoplay::CheckReportPath(_options); !problem.empty()) {
            std::fprintf(stderr, "--report: %s\n", problem.c_str());
            return 2;
        }
    }
    if (!_options.record.empty()) {
        if (_options.watch) {
            std::fprintf(stderr, "--record: a watched run cannot be replayed (its content changes under it); leave out --watch\n");
            return 2;
        }
        if (const std::string problem = ReplayRecorder::CheckPath(_options); !problem.empty()) {
            std::fprintf(stderr, "--record: %s\n", problem.c_str());
            return 2;
        }
    }
    // Comes after the content and path checks but before --until-scene and the level jump, so
    // validation does not judge those two options.
    if (_options.validateOnly) {
        std::printf("content in %s is valid: %d scene(s)\n", _options.contentDir.c_str(), _assets->SceneCount());
        return 0;
    }
    if (!_options.untilScene.empty() && !_assets->FindScene(_options.untilScene)) {
        std::fprintf(stderr, "--until-scene: content in %s has no scene named \"%s\" (scenes: %s)\n",
                     _options.contentDir.c_str(), _options.untilScene.c_str(), SceneNames(*_assets).c_str());
        return 2;
    }
    if (const std::string problem = ResolveLevelJump(_options, *_assets, _jump); !problem.empty()) {
        // Recorded with the content errors so that a quiet probe can hand the reason to
        // ReloadContent; failures that add nothing here get its general message.
        _contentErrors.push_back(problem);
        if (!_quiet) std::fprintf(stderr, "%s\n", problem.c_str());
        return 2;
    }
    return std::nullopt;
}

// Needs a Load that returned nothing, as it builds on _world, _assets, _policy and _jump; returns
// 2 when the chosen save folder or the input script cannot be opened.
std::optional<int> GameSession::Prepare(engine::PlatformClockMode clock) {
    // Saves handed over by RestartAt win over the save options and are moved out, so they serve
    // one Prepare.
    if (_carriedSaves) {
        engine::Settings::Install(*_world, std::move(_carriedSaves));
        _savesInMemory = true;
    } else if (_options.JumpsToLevel() && _options.saveDir.empty()) {
        // A designer's jump plays on the player's saves without touching them; the built-in
        // player starts afresh, as it would on a new phone.
        engine::Settings::Install(*_world, _options.autoplay ? std::make_unique<engine::MemorySettingsStore>()
                                                             : CopyOfPlayersSave(_world->Log()));
        _savesInMemory = true;
        _world->Log().Info("level jump: saved data is kept in memory for this run; the player's own save is left as it is");
    } else if (!OpenSaves(*_world, _options)) {
        std::fprintf(stderr, "--save-dir: cannot keep saved data in %s (see the log above)\n", _options.saveDir.c_str());
        return 2;
    }
    game::InstallFrameServices(*_world);
    ApplyLevelJump(*_world, _jump);
    // Until a window opens a sound device, sounds go nowhere; nothing here reads their log.
    engine::AudioSystem::Of(*_world).SetMixer(
        std::make_unique<engine::SilentMixer>(_world->Clock(), engine::SilentMixer::EventLog::Off));
    engine::PlatformOptions platform;
    platform.policy = _policy;
    platform.seed = _options.seed;
    platform.clock = clock;
    engine::Platform::Install(*_world, platform);
    // In a browser run, BrowserInput registers itself as the press gate after this one, once the
    // first scene has been loaded.
    _adGate = std::make_unique<AdCloseGate>(*_world);
    if (!_options.inputScript.empty()) {
        std::string error;
        engine::InputSystem& input = engine::InputSystem::Of(*_world);
        if (!input.LoadScript(_options.inputScript, error)) {
            std::fprintf(stderr, "--input-script: %s\n", error.c_str());
            return 2;
        }
        // The script's screen is the world's: the cameras map onto it as a window's would.
        engine::CameraSystem::Of(*_world).SetScreenSize(glm::vec2(input.ScreenSize()));
        // A script with frame times is a replay: NextFrameTime then feeds the recorded times, and
        // ShouldStop can end the run at their count.
        _replaysFrames = input.ScriptHasFrameTimes();
        _replayFrameCount = input.ScriptFrameTimeCount();
    }
    if (!_options.record.empty()) _recorder = std::make_unique<ReplayRecorder>(*_world, _options);
    // Both a recording and its replay log their state changes with frame numbers, so the two runs
    // can be compared.
    _timeline = _recorder || _replaysFrames;
    _world->EmplaceService<engine::SceneManager>(*_world, *_assets);
    if (_options.autoplay) _autoplay = std::make_unique<Autoplay>(*_world, _options);
    // From here Ctrl+C only sets the flag, and the run stops after a frame, when Finish can still
    // write the recording and the report.
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    return std::nullopt;
}

// Call it between Load and Prepare: Load hands _jump to ResolveLevelJump to fill from the options,
// and Prepare applies it. Round and level count from 1, as CurrentPlace gives them; null saves
// leave the choice of store to Prepare.
void GameSession::RestartAt(int round, int level, std::unique_ptr<engine::SettingsStore> saves) {
    _jump.round = round;
    _jump.level = level;
    _jump.levelsWon = -1;  // the saves carry their own count
    _carriedSaves = std::move(saves);
}

// The handler counts from 0: indices 0 and 2 come out as round 1, level 3. With no handler in the
// world it returns false and leaves both outputs untouched.
bool GameSession::CurrentPlace(int& round, int& level) const {
    const game::GameHandler* handler = _world ? _world->FindObjectOfType<game::GameHandler>() : nullptr;
    if (!handler) return false;
    round = handler->currentRoundIndex + 1;
    level = handler->currentLevelIndex + 1;
    return true;
}

void GameSession::StartFirstScene() {
    // A name the content no longer has, or a scene with a negative build index, falls back to
    // build index 0.
    const engine::SceneDescription* scene = _startScene.empty() ? nullptr : _assets->FindScene(_startScene);
    _world->GetService<engine::SceneManager>().LoadSceneNow(scene && scene->buildIndex >= 0 ? scene->buildIndex : 0);
}

std::string GameSession::ActiveSceneName() const {
    return _world && !_world->LoadedScenes().empty() ? _world->ActiveScene().Name() : std::string();
}

void GameSession::LogStateTimes() {
    const std::vector<engine::LogLine>& lines = _world->Log().Captured();
    // The texts are copied before anything is logged, because Info may append to the list that
    // lines refers to, which could move the strings being read.
    std::vector<std::string> states;
    for (; _logRead < lines.size(); ++_logRead)
        if (lines[_logRead].text.starts_with("game state: ")) states.push_back(lines[_logRead].text);
    for (const std::string& state : states)
        _world->Log().Info("timeline: frame " + std::to_string(_world->Clock().FrameCount()) + ", " +
                           engine::FormatFixed(_world->Clock().GameTime(), 3) + " s of game time: " + state);
    // Steps over the timeline lines just written, so the next frame starts at new ones.
    _logRead = lines.size();
}

float GameSession::NextFrameTime() {
    if (!_replaysFrames) return engine::FrameClock::kHeadlessFrameTime;
    // Once the script's times run out, the fixed headless time takes over.
    return engine::InputSystem::Of(*_world).TakeScriptFrameTime().value_or(engine::FrameClock::kHeadlessFrameTime);
}

void GameSession::AfterFrame() {
    // Before the built-in player, which lets the frame's lines go once it has read them.
    if (_timeline) LogStateTimes();
    if (_autoplay) _autoplay->AfterFrame();
    // If the built-in player dropped lines, the read mark must come back too: with 40 read and 0
    // left it becomes 0, or the next 40 lines would be skipped.
    if (_timeline) _logRead = std::min(_logRead, _world->Log().Captured().size());
    if (_recorder) _recorder->AfterFrame();
}

std::optional<int> GameSession::Finish() {
    if (_recorder && !_recorder->Finish()) {
        std::fprintf(stderr, "--record: cannot write %s (see the log above)\n", _options.record.c_str());
        return 2;
    }
    if (_autoplay && !_autoplay->Finish()) {
        std::fprintf(stderr, "--report: cannot write %s (see the log above)\n", _options.report.c_str());
        return 2;
    }
    return std::nullopt;
}

bool GameSession::ShouldStop(int framesRun) const {
    if (g_stopRequested) return true;
    if (_autoplay && _autoplay->Done()) return true;
    // An explicit frame count overrides a replay's length: with 500 recorded frames, a count of
    // 200 stops at 200, and a count of 600 lets the run go on past the recording.
    if (_options.frames && framesRun >= *_options.frames) return true;
    // A replay ends where its recording did.
    if (!_options.frames && _replaysFrames && uint64_t(framesRun) >= _replayFrameCount) return true;
    // The first scene is loaded before any frame; stopping is decided at the end of a frame.
    return framesRun > 0 && !_options.untilScene.empty() && _world->FindScene(_options.untilScene) != nullptr;
}

// The text in extra is appended right after the scene count, so it has to bring its own separator.
void GameSession::LogSummary(const std::string& kind, int framesRun, const std::string& extra) {
    size_t objects = 0;
    for (const auto& scene : _world->LoadedScenes()) objects += scene->Objects().size();
    _world->Log().Info(kind + " run: " + std::to_string(framesRun) + " frames, " +
                       engine::FormatFixed(_world->Clock().GameTime(), 2) + " s of game time, " +
                       std::to_string(objects) + " objects in " + std::to_string(_world->LoadedScenes().size()) +
                       " scene(s)" + extra);
}

}  // namespace app
