#pragma once
// GameSession: the part of a run that does not care whether a window shows it: the engine,
// the types content may name, the loaded content, the saved data, the frame services, the
// platform stand-ins, the input script, the first scene, and when to stop. The headless loop
// and the windowed loop both drive one.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/LevelJump.h"
#include "app/RunOptions.h"
#include "engine/platform/PlatformOptions.h"

namespace engine {
class Engine;
class AssetDatabase;
class SettingsStore;
}  // namespace engine

namespace app {

class AdCloseGate;
class Autoplay;
class ReplayRecorder;

class GameSession {
public:
    // A quiet session (a check of the content while another session plays) prints nothing.
    explicit GameSession(const RunOptions& options, bool quiet = false);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Checks the options, loads and checks the content. An exit code when the run ends here
    // (validate, or bad input with the reason printed), nothing when it goes on.
    std::optional<int> Load();
    // Opens the saves and installs the frame services, the platform (its delays counted on
    // `clock`) and the input script. An exit code when that fails.
    std::optional<int> Prepare(engine::PlatformClockMode clock);
    // Loads the first scene of the scene list (or the one StartInScene names).
    void StartFirstScene();
    // The time of the next headless frame: a replay's recorded one, else the fixed frame time.
    float NextFrameTime();

    engine::Engine& World() { return *_world; }
    // After each frame: the built-in player's turn, when it plays.
    void AfterFrame();
    // After a frame: --frames reached, the --until-scene scene loaded, the built-in player done,
    // or Ctrl-C.
    bool ShouldStop(int framesRun) const;
    // At the end of the run: the last report. An exit code when it cannot be written.
    std::optional<int> Finish();
    // "<kind> run: N frames, T s of game time, M objects in K scene(s)" in the log.
    void LogSummary(const std::string& kind, int framesRun, const std::string& extra = "");

    // What was wrong with the content when Load refused it ("file: path: reason" each).
    const std::vector<std::string>& ContentErrors() const { return _contentErrors; }
    // A restart of a watched run: before Prepare, the level to start at (from 1) and, when the
    // run before played on saves held in memory, those saves.
    void RestartAt(int round, int level, std::unique_ptr<engine::SettingsStore> saves);
    // A restart goes straight to the scene of this name, when the content has it, rather
    // than through the first scene of the list (the loading screen).
    void StartInScene(std::string name) { _startScene = std::move(name); }
    // The name of the active scene; empty before one is loaded.
    std::string ActiveSceneName() const;
    // The round and level (from 1) the game is at; false before the game scene is up.
    bool CurrentPlace(int& round, int& level) const;
    // The saves are a copy in memory (a level jump without --save-dir), not a folder.
    bool SavesInMemory() const { return _savesInMemory; }

private:
    void LogStateTimes();

    const RunOptions& _options;
    bool _quiet = false;
    std::unique_ptr<engine::Engine> _world;
    engine::AssetDatabase* _assets = nullptr;
    engine::AdPolicy _policy = engine::AdPolicy::Succeed;
    std::unique_ptr<Autoplay> _autoplay;
    std::unique_ptr<AdCloseGate> _adGate;
    std::unique_ptr<ReplayRecorder> _recorder;
    bool _replaysFrames = false;  // the input script gives the time of every frame
    uint64_t _replayFrameCount = 0;
    // Recorded and replayed runs log each game state with the frame and game time it came at.
    bool _timeline = false;
    size_t _logRead = 0;
    std::vector<std::string> _contentErrors;
    LevelJump _jump;
    std::unique_ptr<engine::SettingsStore> _carriedSaves;
    bool _savesInMemory = false;
    std::string _startScene;
};

}  // namespace app
