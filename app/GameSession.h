#pragma once
// GameSession: the part of a run that does not care whether a window shows it: the engine,
// the types content may name, the loaded content, the saved data, the frame services, the
// platform stand-ins, the input script, the first scene, and when to stop. The headless loop
// and the windowed loop both drive one.

#include <memory>
#include <optional>
#include <string>

#include "app/RunOptions.h"
#include "engine/platform/PlatformOptions.h"

namespace engine {
class Engine;
class AssetDatabase;
}  // namespace engine

namespace app {

class Autoplay;

class GameSession {
public:
    explicit GameSession(const RunOptions& options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Checks the options, loads and checks the content. An exit code when the run ends here
    // (validate, or bad input with the reason printed), nothing when it goes on.
    std::optional<int> Load();
    // Opens the saves and installs the frame services, the platform (its delays counted on
    // `clock`) and the input script. An exit code when that fails.
    std::optional<int> Prepare(engine::PlatformClockMode clock);
    // Loads the first scene of the scene list.
    void StartFirstScene();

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

private:
    const RunOptions& _options;
    std::unique_ptr<engine::Engine> _world;
    engine::AssetDatabase* _assets = nullptr;
    engine::AdPolicy _policy = engine::AdPolicy::Succeed;
    std::unique_ptr<Autoplay> _autoplay;
};

}  // namespace app
